// The About box: the product's name, the word "Version", the maker's notice,
// the maker's web address as a link, and a picture. Closed by its OK button.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;

class win_about : public QDialog {
    Q_OBJECT
public:
    // The open About box, or a new one when none is open.
    static win_about* Instance();
    ~win_about() override;

    QPushButton* b_ok() const { return b_ok_; }
    QLabel* StaticText1() const { return StaticText1_; }
    QLabel* st_version() const { return st_version_; }
    QLabel* StaticText2() const { return StaticText2_; }
    QLabel* StaticText3() const { return StaticText3_; }
    QLabel* Canvas1() const { return Canvas1_; }

    // The maker's web address as the label shows it (no scheme).
    static constexpr const char* kWebAddress = "www.velmora.example";

    void b_ok_Action();
    void StaticText3_MouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    win_about();

    QPushButton* b_ok_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QLabel* st_version_ = nullptr;
    QLabel* StaticText2_ = nullptr;
    QLabel* StaticText3_ = nullptr;
    QLabel* Canvas1_ = nullptr;
};

namespace velmora {
// The about picture, read once from "Velmora-About-Icons.gif" in the
// resources folder; a null pixmap while it cannot be had.
QPixmap VelmoraAboutIcons();
// The folder the picture is read from (the built-in resources unless a test chose another).
void SetResourcesFolder(const QString& folder);
}  // namespace velmora
