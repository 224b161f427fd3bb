// A form's control by its object name, as tests reach the controls of a form.
#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>

namespace testsupport {

// A named control of a form; throws (failing the test) when it is missing.
template <class T>
T* Child(QWidget* form, const QString& name) {
    T* w = form->findChild<T*>(name);
    if (!w) throw std::runtime_error("no control " + name.toStdString());
    return w;
}

}  // namespace testsupport
