/*
 * Lets the operator choose an input method, stores its name in the INI file, and applies a given
 * name to a fixed set of text fields. The dialog only writes the setting; ApplyInputMethod takes
 * the name from its caller and matches the field table against the windows that exist at that
 * moment. It must therefore run after the forms have been created.
 */
#include "core/srf.h"

#include <QApplication>

#include "core/inifile.h"
#include "platform/ui/inputmethod.h"
#include "platform/ui/shell.h"
#include "ui_srf.h"

TsrfForm* srfForm = nullptr;

TsrfForm::TsrfForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsrfForm) {
    ui->setupUi(this);
    ui->ComboBox1->addItems(ui::InputMethods());
    // Filling an empty combo box can select its first entry by itself; the reset makes the dialog
    // open with no method chosen, so the stored one is not shown either.
    ui->ComboBox1->setCurrentIndex(-1);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TsrfForm::BitBtn2Click);
}

// Defaulted here, where the generated Ui class is a complete type, as the unique_ptr needs to
// delete it.
TsrfForm::~TsrfForm() = default;

// Only the INI file changes here; fields already on screen keep the method they have.
void TsrfForm::BitBtn1Click() {
    WriteInputMethodName(IniFilePath(ui::ProgramFile()), ui->ComboBox1->currentText().trimmed());
    accept();
}

void TsrfForm::BitBtn2Click() { reject(); }

namespace {
// Both ends are included: Edits(1, 4) gives Edit1, Edit2, Edit3 and Edit4. A range whose start
// lies above its end gives an empty list.
QStringList Edits(int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i) names << QStringLiteral("Edit%1").arg(i);
    return names;
}
QStringList Names(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}
}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The entries are plain strings that the compiler cannot check: renaming a form class or one of
// its fields means changing it here too, or the field silently drops out.
const std::vector<InputMethodFields>& InputMethodFieldTable() {
    static const std::vector<InputMethodFields> table = {
        {"TbkxfmxForm", Names({"Edit1", "Edit2"})},
        {"TffdjqForm", Names({"Edit3"})},
        {"TfjlxForm", Names({"Edit1"})},
        {"TfwbcForm", Names({"Edit1"})},
        {"TfwsdjForm", Names({"Edit1", "Edit2"})},
        {"TfwstccxForm", Names({"Edit1"})},
        {"TgzdjzForm", Names({"Edit1"})},
        {"TgzrysingleForm", Names({"Edit1"})},
        {"ThydjForm", Names({"Edit1"})},
        {"ThyglForm", Edits(1, 5)},
        {"ThyxxForm", Names({"Edit1", "Edit2", "Edit3", "Memo1"})},
        {"TjflxForm", Names({"Edit3"})},
        {"TjsglForm", Names({"Edit1"})},
        {"TjsszForm", Edits(1, 4) << QStringLiteral("Memo1")},
        {"TgkkdForm", Names({"Memo1"})},
        {"TlhjzForm", Names({"Edit2"})},
        {"TplspfjForm", Names({"Edit4"})},
        {"TspfjForm", Names({"Edit2"})},
        {"TsplbForm", Names({"Edit1"})},
        {"TspszForm", Names({"Edit1", "Edit2", "Edit3"})},
        {"TspxftjForm", Names({"Edit1", "Edit2"})},
        {"TsyjzForm", Names({"Edit2"})},
        {"TuserinfoForm", Edits(1, 5)},
        {"TxgdjForm", Names({"Edit1"})},
        {"TxzjsForm", Names({"Edit1"})},
        {"TyhfaForm", Names({"Edit1", "Edit2"})},
        {"TzjxfForm", Names({"Edit1"})},
        {"TcgjhForm", Names({"Edit2"})},
        {"TcgthForm", Names({"Edit2"})},
        {"TkcdbForm", Names({"Edit2"})},
        {"TbsbyForm", Names({"Edit2"})},
        {"TdqkccxForm", Names({"Edit1"})},
        {"TcbfxForm", Names({"Edit1"})},
        {"TkcbjForm", Names({"Edit1"})},
        {"TdjcxForm", Names({"Edit1", "Edit2"})},
        {"TghsxxForm", Names({"Edit1"})},
        {"TghsxxsForm", Edits(1, 5) << QStringLiteral("Memo1")},
        {"TckszsForm", Names({"Edit1", "Edit2"})},
        {"TlbxxcxForm", Names({"Edit1"})},
        {"TsrszForm", Names({"Edit1"})},
        {"TfyszForm", Names({"Edit1"})},
        {"TfyxmForm", Names({"Edit1", "Edit2"})},
        {"TydglForm", Names({"Edit1"})},
        {"TyddjlrForm", Edits(1, 5) << QStringLiteral("Memo1")},
    };
    return table;
}

void ApplyInputMethod(const QString& name) {
    // Hidden windows are in this list as well, so a form is reached before it is first shown.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const InputMethodFields& entry : InputMethodFieldTable()) {
        for (QWidget* form : windows) {
            // The class name must be exactly equal, so a subclass of a listed form does not match.
            // The loop goes on after a match, which covers several windows of one class.
            if (qstrcmp(form->metaObject()->className(), entry.formClass) != 0) continue;
            // The search goes through nested children too; a name the form does not have is
            // skipped.
            for (const QString& fieldName : entry.fields)
                if (auto* field = form->findChild<QWidget*>(fieldName))
                    ui::SetInputMethodName(field, name);
        }
    }
}
