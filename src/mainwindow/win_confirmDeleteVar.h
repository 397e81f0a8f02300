// The delete confirmation for a user variable. It is made once and then only
// hidden and shown again; wasOK keeps the last answer.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

class win_confirmDeleteVar : public QDialog {
    Q_OBJECT
public:
    // The single confirmation, made when none exists.
    static win_confirmDeleteVar* Instance(QWidget* parent = nullptr);

    QLabel* st_confirmText() const { return stConfirmText_; }
    QPushButton* b_cancel() const { return bCancel_; }
    QPushButton* b_delete() const { return bDelete_; }

    void b_cancel_Action();
    void b_delete_Action();

    void reject() override;

    // True when the dialog was last left with Delete.
    bool wasOK = false;

protected:
    explicit win_confirmDeleteVar(QWidget* parent);

private:
    QLabel* stConfirmText_;
    QPushButton* bCancel_;
    QPushButton* bDelete_;
};
