// Start-up: shows the splash, opens the database, creates every form once in a fixed order,
// gives the text fields the configured input method (read from the program's INI file,
// core/inifile.h) and hands over to the login form.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QApplication;

// One form of the creation list: its class's name and how its global instance is made and
// freed. Form(instance) makes the entry of a form held in the global pointer instance.
struct FormEntry {
    const char* className;
    std::function<void()> create;
    std::function<void()> destroy;
};

// A form's class name: its meta-object's, or for a form that is no QObject (the report forms
// of REPORT_FORM) its kFormClassName.
template <class T>
const char* FormClassName() {
    if constexpr (requires { T::kFormClassName; })
        return T::kFormClassName;
    else
        return T::staticMetaObject.className();
}

template <class T>
FormEntry Form(T*& instance) {
    // A constructor that fails may already have set its global to the half-made form (the
    // main window does, so that its board can reach it): the global is cleared, never left to
    // a later delete.
    return {FormClassName<T>(),
            [&instance] {
                try {
                    instance = new T;
                } catch (...) {
                    instance = nullptr;
                    throw;
                }
            },
            [&instance] {
                delete instance;
                instance = nullptr;
            }};
}

// Sets the forms start-up creates, in their creation order: the program's composition
// (app/forms.cpp) gives the one list of every folder's forms.
void SetFormList(std::vector<FormEntry> forms);

// The classes of the forms start-up creates, in their creation order.
QStringList FormCreationOrder();
// Creates every form in that order, each into its global instance (the data module must be
// open); DestroyForms frees them in the reverse order and clears the globals.
void CreateForms();
void DestroyForms();

// Runs start-up up to the message loop for the program file (its folder holds data/ and the
// INI file): title, splash, data module, connection, forms, input method; then shows the
// login form. From then on the print dialog's queues are remembered in the INI file. When the database cannot be opened it reports the error, which names the file,
// frees what it made and returns false: no form has been created and nothing is written.
bool StartProgram(const QString& programFile);
// Frees everything StartProgram made (the program's end, and tests) and stops remembering
// the print queues.
void StopProgram();

// Start-up and the message loop; the program's exit code.
int RunProgram(QApplication& app);

// Test hook: told each step of start-up as it happens ("title", "splash", "data module",
// "connection", each form's class, "input method", "login shown").
void SetStartupTrace(std::function<void(const QString&)> trace);
