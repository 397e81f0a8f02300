// The exact bytes behind what a text control shows. A control holds
// characters, so bytes that are not UTF-8 show as replacement characters and
// cannot come back out of it. The bytes put in are kept for as long as the
// control shows what it showed for them; once the text is changed, the text
// is what counts.
#pragma once

#include <QString>

#include <string>
#include <utility>

namespace velmora {

class ShownBytes {
public:
    // Remembers the bytes put into a control and the text it then shows.
    void Keep(std::string bytes, QString shown) {
        bytes_ = std::move(bytes);
        shown_ = std::move(shown);
    }
    // The kept bytes while the control shows the same text, else its text.
    std::string Of(const QString& shown) const { return shown == shown_ ? bytes_ : shown.toStdString(); }

private:
    std::string bytes_;
    QString shown_;
};

}  // namespace velmora
