#include "app/FileTypes.h"

#include "model/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

namespace velmora {

const FileType* pText = nullptr;
const FileType* pXml = nullptr;
const FileType* pTextHtml = nullptr;
const FileType* pVelmoraDocument = nullptr;
const FileType* pApplicationBinary = nullptr;

std::vector<std::string> FileType::ExtensionList() const {
    std::vector<std::string> out;
    if (extensions.empty()) return out;
    for (auto& e : text::Split(extensions, ";"))
        if (!e.empty()) out.push_back(e);
    return out;
}

namespace FileTypes {

namespace {
std::vector<FileType>& Table() {
    static std::vector<FileType> table;
    return table;
}

// Whether the bytes at the start of a file begin with an XML declaration, in
// UTF-8 or an 8-bit encoding, in UTF-16 or in UTF-32, after a byte-order mark
// or without one (the encoding then shows in the zero bytes around the "<").
bool BeginsWithXmlDeclaration(const QByteArray& head) {
    struct Form {
        const char* start;
        int startSize;
        int skip;  // bytes of the mark; 0 when the start is the "<" itself
        int width;
        bool bigEndian;
    };
    // Longer marks first: the UTF-32LE mark begins with the UTF-16LE one.
    static const Form forms[] = {
        {"\x00\x00\xFE\xFF", 4, 4, 4, true},  {"\xFF\xFE\x00\x00", 4, 4, 4, false},
        {"\xEF\xBB\xBF", 3, 3, 1, false},      {"\xFE\xFF", 2, 2, 2, true},
        {"\xFF\xFE", 2, 2, 2, false},           {"\x00\x00\x00<", 4, 0, 4, true},
        {"<\x00\x00\x00", 4, 0, 4, false},     {"\x00<\x00?", 4, 0, 2, true},
        {"<\x00?\x00", 4, 0, 2, false},
    };
    int skip = 0, width = 1;
    bool bigEndian = false;
    for (const Form& f : forms) {
        if (head.startsWith(QByteArray::fromRawData(f.start, f.startSize))) {
            skip = f.skip;
            width = f.width;
            bigEndian = f.bigEndian;
            break;
        }
    }
    static const char declaration[] = "<?xml";
    const int length = static_cast<int>(sizeof declaration) - 1;
    if (head.size() < skip + length * width) return false;
    for (int i = 0; i < length; ++i) {
        // Each character is one code unit: its low byte is the ASCII letter, the others zero.
        const int unit = skip + i * width;
        for (int b = 0; b < width; ++b) {
            const char expected = (b == (bigEndian ? width - 1 : 0)) ? declaration[i] : '\0';
            if (head[unit + b] != expected) return false;
        }
    }
    return true;
}

// Whether the file's contents are XML.
bool HoldsXml(const QFileInfo& info) {
    QFile file(info.filePath());
    if (file.open(QIODevice::ReadOnly) && BeginsWithXmlDeclaration(file.read(32))) return true;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    return mime.inherits(QStringLiteral("application/xml"));
}
}  // namespace

void Initialize() {
    auto& t = Table();
    t.clear();
    t.reserve(5);
    t.push_back({"text", "", "TEXT", "R*ch"});
    t.push_back({"xml", ".xml;.xojo_xml_project", "TEXT", "????"});
    t.push_back({"text/html", ".htm;.html", "TEXT", "????"});
    t.push_back({"Velmora Document", ".velmora", "Tzvm", "Tzvm"});
    t.push_back({"application/binary", "", "????", "????"});
    pText = &t[0];
    pXml = &t[1];
    pTextHtml = &t[2];
    pVelmoraDocument = &t[3];
    pApplicationBinary = &t[4];
}

const std::vector<FileType>& All() { return Table(); }

const FileType* Find(const std::string& name) {
    for (const auto& t : Table())
        if (text::Equals(t.name, name)) return &t;
    return nullptr;
}

std::string TypeOfFile(const QString& path) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    for (const auto& t : Table())
        for (const auto& ext : t.ExtensionList())
            if (name.size() > ext.size() && text::EndsWith(name, ext)) return t.name;
    // Without a declared ending, a file whose contents are XML (as projects
    // saved under other endings are) answers "xml".
    const QFileInfo info(path);
    if (Find("xml") && info.isFile() && HoldsXml(info)) return "xml";
    return {};
}

QString NameFilter(const std::string& typeNames) {
    QStringList labels;
    QStringList patterns;
    for (const auto& n : text::Split(typeNames, ";")) {
        const FileType* t = Find(n);
        if (!t) continue;
        labels << QString::fromStdString(t->name);
        for (const auto& ext : t->ExtensionList()) patterns << "*" + QString::fromStdString(ext);
    }
    QString filter;
    if (!patterns.isEmpty()) filter = labels.join(", ") + " (" + patterns.join(' ') + ");;";
    return filter + QStringLiteral("All files (*)");
}

QString DefaultSuffix(const std::string& typeNames) {
    for (const auto& n : text::Split(typeNames, ";"))
        if (const FileType* t = Find(n)) {
            auto exts = t->ExtensionList();
            if (!exts.empty()) return QString::fromStdString(exts.front().substr(1));
        }
    return {};
}

}  // namespace FileTypes
}  // namespace velmora
