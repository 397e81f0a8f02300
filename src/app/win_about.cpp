/*
 * Builds the single modal About box from labels at fixed positions, a web-address label that opens
 * the address when pressed, and a picture read lazily from a resources folder. Instance creates
 * the box on demand, and the destructor clears the global pointer; because the box deletes itself
 * on close, each About after a close builds a fresh one. The picture is cached in a function-local
 * pixmap that SetResourcesFolder empties, so the next VelmoraAboutIcons call reads from the new
 * folder.
 */
#include "app/win_about.h"

#include "app/ModalUi.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace {
win_about* g_about = nullptr;

// Function-local statics, so the folder and the cached picture exist on first use whatever the
// order of static initialisation.
QString& ResourcesFolder() {
    static QString folder = QStringLiteral(":/resources");
    return folder;
}
QPixmap& AboutPicture() {
    static QPixmap picture;
    return picture;
}

// Creates a child label at a fixed rectangle, centred both ways, not selectable, with black text
// at the given pixel size.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h, int size) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}
}  // namespace

// Keeps the built-in resources linked in from the static library.
static void InitAboutResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora {
void SetResourcesFolder(const QString& folder) {
    // An empty folder falls back to the built-in resources; clearing the cached picture forces the
    // next VelmoraAboutIcons call to read from the chosen folder.
    ResourcesFolder() = folder.isEmpty() ? QStringLiteral(":/resources") : folder;
    AboutPicture() = QPixmap();
}

QPixmap VelmoraAboutIcons() {
    // A failed load leaves the pixmap null, so each later call tries to load it again.
    if (!AboutPicture().isNull()) return AboutPicture();
    InitAboutResources();
    AboutPicture().load(QDir(ResourcesFolder()).filePath(QStringLiteral("Velmora-About-Icons.gif")));
    return AboutPicture();
}
}  // namespace velmora

win_about* win_about::Instance() {
    if (!g_about) g_about = new win_about();
    return g_about;
}

win_about::win_about() {
    // Deleting on close, together with the destructor clearing g_about, keeps Instance from
    // handing out a deleted box.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(447, 456);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    b_ok_ = new QPushButton(QStringLiteral("OK"), this);
    b_ok_->setGeometry(189, 416, 69, 20);
    b_ok_->setDefault(true);
    b_ok_->setAutoDefault(true);

    StaticText1_ = MakeLabel(this, QStringLiteral("Velmora"), 0, 14, 447, 27, 16);
    st_version_ = MakeLabel(this, QStringLiteral("Version"), 0, 42, 447, 20, 12);
    StaticText2_ = MakeLabel(this,
                             QStringLiteral("Copyright \u00A9 2024 Velmora Software.\n"
                                            "All rights reserved.\n"
                                            "Documentation from REALbasic projects."),
                             0, 68, 447, 72, 12);
    StaticText2_->setWordWrap(true);
    StaticText3_ = MakeLabel(this, QString::fromLatin1(kWebAddress), 100, 143, 246, 32, 12);
    QFont link = StaticText3_->font();
    link.setUnderline(true);
    StaticText3_->setFont(link);
    QPalette p = StaticText3_->palette();
    p.setColor(QPalette::WindowText, QColor(0x1F, 0x27, 0xC0));
    StaticText3_->setPalette(p);
    StaticText3_->setCursor(Qt::PointingHandCursor);
    // The filter turns a press on this label into StaticText3_MouseDown, since a QLabel has no
    // click signal of its own.
    StaticText3_->installEventFilter(this);

    Canvas1_ = new QLabel(this);
    Canvas1_->setGeometry(57, 194, 337, 143);
    Canvas1_->setFocusPolicy(Qt::NoFocus);
    Canvas1_->setAlignment(Qt::AlignCenter);
    const QPixmap picture = velmora::VelmoraAboutIcons();
    // A picture that cannot be read leaves the area empty instead of stopping the box from
    // opening.
    if (!picture.isNull()) Canvas1_->setPixmap(picture);

    connect(b_ok_, &QPushButton::clicked, this, &win_about::b_ok_Action);
}

win_about::~win_about() {
    if (g_about == this) g_about = nullptr;
}

// Closing ends the box (it deletes itself); the next About command builds a new one.
void win_about::b_ok_Action() { accept(); }

void win_about::StaticText3_MouseDown() {
    // The label shows the address without a scheme, so one is put in front to form the URL.
    velmora::Ui().OpenUrl(QUrl(QStringLiteral("http://") + QString::fromLatin1(kWebAddress)), {});
}

bool win_about::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaticText3_ && event->type() == QEvent::MouseButtonPress) {
        StaticText3_MouseDown();
        // Answering false lets the label still receive the press after the address has been
        // opened.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
