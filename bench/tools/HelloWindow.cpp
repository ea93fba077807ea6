// The start-up benchmark's limit: the smallest Qt 6 Widgets program with a main window and a menu bar,
// built with the editor's compiler and flags and timed to its first paint by the editor's own hook.

#include "ui/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open"));
    file->addAction(QStringLiteral("Quit"));
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    window.resize(640, 480);
    orrelis::ExitAfterFirstPaint::WatchIfAsked(window);
    window.show();
    return QApplication::exec();
}
