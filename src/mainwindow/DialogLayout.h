// Fixed placement of a control in a small dialog: name, position, size and
// the dialogs' text size.
#pragma once

#include <QFont>
#include <QWidget>

namespace velmora {

inline void PlaceControl(QWidget* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(left, top, width, height);
    QFont f = w->font();
    f.setPixelSize(12);
    w->setFont(f);
}

}  // namespace velmora
