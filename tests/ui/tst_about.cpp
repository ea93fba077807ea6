// The About box names the program's own version and its licence.

#include "orrelis/Version.h"
#include "ui/About.h"

#include <QLabel>
#include <QtTest>

using namespace orrelis;

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void showsTheVersionAndTheLicence();
};

void TestAbout::showsTheVersionAndTheLicence() {
    TFormAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.Label6->text(), QString::fromUtf8(ProjectVersion));
    QVERIFY(about.Licence->text().contains(QStringLiteral("MIT")));
    // The version stands right of the name, on its line, as before.
    QCOMPARE(about.Label6->geometry().center().y(), about.Label1->geometry().center().y());
    QVERIFY(about.Label6->geometry().left() > about.Label1->geometry().right());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
