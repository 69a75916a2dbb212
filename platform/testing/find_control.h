#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace platform::testing {

/// The control of a window with this object name; throws when there is none, so a renamed control
/// fails the test that looks for it instead of crashing it.
template <class T>
T& Find(const QWidget& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (!found) throw std::runtime_error("no control named " + name.toStdString());
    return *found;
}

}  // namespace platform::testing
