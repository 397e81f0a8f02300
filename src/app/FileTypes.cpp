#include "app/FileTypes.h"

#include "model/Text.h"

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
    if (Find("xml") && info.isFile()) {
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
        if (mime.inherits(QStringLiteral("application/xml"))) return "xml";
    }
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
