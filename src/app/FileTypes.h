// The five file types the application declares at start-up. Other code names
// them only by their names: in dialog filters, and when it asks which type a
// file has.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace velmora {

struct FileType {
    std::string name;
    std::string extensions;  // each with its leading full stop, separated by ";"
    std::string macType;     // kept for the record; Linux has no type codes
    std::string macCreator;

    std::vector<std::string> ExtensionList() const;
};

namespace FileTypes {

// Declares the five types (again, harmlessly, when called twice).
void Initialize();
// The declared types in order of declaration; empty before Initialize.
const std::vector<FileType>& All();
// The declared type of that name, or nullptr.
const FileType* Find(const std::string& name);
// The name of the first declared type whose extension ends the file's name
// (letter case counts), or "" when none does.
std::string TypeOfFile(const QString& path);
// A Qt name filter for a ";"-separated list of type names: one entry that
// offers every file of those types, then "All files (*)".
QString NameFilter(const std::string& typeNames);
// The extension (without the full stop) of the first named type that has one.
QString DefaultSuffix(const std::string& typeNames);

}  // namespace FileTypes

// The module's references to the five types, in order of declaration; null
// before Initialize.
extern const FileType* pText;
extern const FileType* pXml;
extern const FileType* pTextHtml;
extern const FileType* pVelmoraDocument;
extern const FileType* pApplicationBinary;

}  // namespace velmora
