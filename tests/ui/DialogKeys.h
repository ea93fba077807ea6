#pragma once

// Keyboard helpers of the dialog tests: where the focus is and where Tab takes it.
#include <QDialog>
#include <QStringList>
#include <QtTest>

// The object name of the control that has the dialog's focus.
inline QString FocusName(QDialog& dialog) {
    return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QStringLiteral("(none)");
}

// The controls that Tab visits from the focused one until it is back there, by object name.
inline QStringList TabChain(QDialog& dialog) {
    QStringList names;
    QWidget* const start = dialog.focusWidget();
    QWidget* control = start;
    do {
        names << (control ? control->objectName() : QStringLiteral("(none)"));
        if (!control)
            break;
        QTest::keyClick(control, Qt::Key_Tab);
        control = dialog.focusWidget();
    } while (control != start && names.size() < 30);
    return names;
}
