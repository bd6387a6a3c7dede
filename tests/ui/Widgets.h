// Finding a window's widgets by their object names, as the tests reach them: the widgets are private.
#pragma once

#include <QObject>
#include <QString>
#include <QTest>

#include <stdexcept>
#include <string>

// The child of Parent of type T named Name; a test that asks for a widget the window lacks fails at once
// with the name it looked for, rather than crashing on a null pointer.
template <typename T> T* Child(const QObject& Parent, const QString& Name) {
    T* child = Parent.findChild<T*>(Name);
    if (!child)
        throw std::runtime_error("no widget named " + Name.toStdString() + " in " +
                                 Parent.objectName().toStdString());
    return child;
}
