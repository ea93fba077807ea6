// The editor's real message boxes and questions: each takes the main window's caption as its title, in
// both languages.

#include "EditorFixture.h"

#include "ui/Language.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace orrelis {

namespace {

// Runs `ask`, which opens one modal box, and gives the box's title; the box is answered with Esc.
QString TitleOfBox(const std::function<void()>& ask) {
    QString title;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        title = box->windowTitle();
        box->reject();
    });
    poll.start();
    ask();
    return title;
}

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallLanguage(Language::Russian); }

    void everyBoxTakesTheMainCaption_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("box");
        const char* boxes[] = {"error", "save changes", "yes or no", "recovery", "unwritable folder"};
        for (int k = 0; k < 5; ++k) {
            QTest::addRow("ru %s", boxes[k])
                << int(Language::Russian) << QStringLiteral("Редактор карт для Orrelis") << k;
            QTest::addRow("en %s", boxes[k])
                << int(Language::English) << QStringLiteral("Orrelis Map Editor") << k;
        }
    }
    void everyBoxTakesTheMainCaption() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(int, box);
        QVERIFY(InstallLanguage(Language(language)));
        EditorFixture f;
        TMainForm& main = f.Main();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The main window names its open file after the same caption.
        QVERIFY(f.OpenDemo());
        QVERIFY(main.windowTitle().startsWith(caption + QStringLiteral(" - (")));

        MessageBoxMessages boxes;
        const QString text = QStringLiteral("?");
        const std::function<void()> asks[] = {
            [&] { boxes.Error(&main, text); },
            [&] { QCOMPARE(boxes.AskSaveChanges(&main, text), Messages::SaveAnswer::Cancel); },
            [&] { QVERIFY(!boxes.AskYesNo(&main, text)); },
            [&] { QCOMPARE(boxes.AskRecovery(&main, text), Messages::RecoveryAnswer::OpenSaved); },
            [&] { QCOMPARE(boxes.AskUnwritableFolder(&main, text), Messages::FolderAnswer::Cancel); },
        };
        QCOMPARE(TitleOfBox(asks[box]), caption);
        QCOMPARE(MainWindowCaption(), caption);
    }
};

} // namespace orrelis

QTEST_MAIN(orrelis::TestMessageBoxes)
#include "tst_messageboxes.moc"
