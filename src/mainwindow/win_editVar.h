// The variable editor: a movable modal dialog with the name and the value of
// one user variable. Save refuses a name that another variable already has.
#pragma once

#include "mainwindow/ShownBytes.h"

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class win_editVar : public QDialog {
    Q_OBJECT
public:
    // The single editor, made (empty, wasOK false) when none exists.
    static win_editVar* Instance(QWidget* parent = nullptr);

    // Name, value and the names Save refuses.
    void SetInfo(const std::string& name, const std::string& value, std::vector<std::string> otherNames);
    bool wasOK() const { return wasOK_; }
    // The name and the value: the bytes SetInfo gave for a field that still
    // shows them, else the field's text.
    std::string Name() const;
    std::string Value() const;

    // Hides the editor and ends it; the next Instance() makes a new one.
    void Close();

    QLabel* StaticText1() const { return staticText1_; }
    QLineEdit* ef_name() const { return efName_; }
    QLabel* StaticText2() const { return staticText2_; }
    QPlainTextEdit* ef_value() const { return efValue_; }
    QPushButton* b_cancel() const { return bCancel_; }
    QPushButton* b_save() const { return bSave_; }

    void b_cancel_Action();
    void b_save_Action();

    void reject() override;

protected:
    explicit win_editVar(QWidget* parent);

    std::vector<std::string> otherNames_;
    bool wasOK_ = false;

private:
    static QPointer<win_editVar>& TheInstance();

    velmora::ShownBytes shownName_;
    velmora::ShownBytes shownValue_;
    QLabel* staticText1_;
    QLineEdit* efName_;
    QLabel* staticText2_;
    QPlainTextEdit* efValue_;
    QPushButton* bCancel_;
    QPushButton* bSave_;
};
