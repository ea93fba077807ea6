// The Save As dialog of the application: the name the user types, with the data file's extension added
// when it has none.

#include "ui/Messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orrelis;

class TestSaveDialog : public QObject {
    Q_OBJECT
private slots:
    void typedNameGetsTheDataFileExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no extension") << "saved1" << "saved1.obj";
        QTest::newRow("data file extension") << "saved2.obj" << "saved2.obj";
        QTest::newRow("another extension") << "notes.txt" << "notes.txt";
    }

    void typedNameGetsTheDataFileExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir folder;
        bool typedIn = false;
        // Types the name into the dialog once it is up, and confirms it with Enter.
        std::function<void()> typeName = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name || !name->isVisible()) {
                QTimer::singleShot(10, typeName);
                return;
            }
            name->setText(typed);
            typedIn = true;
            QTest::keyClick(name, Qt::Key_Return);
        };
        QTimer::singleShot(0, typeName);
        MessageBoxMessages messages;
        const QString path = messages.AskSaveFileName(nullptr, folder.path());
        QVERIFY(typedIn);
        QCOMPARE(QFileInfo(path).fileName(), chosen);
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    }
};

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
