// The history window: the galaxy's steps and the open session's, going to a clicked step, the saved
// state marked.

#include "EditorFixture.h"

#include "core/UndoStack.h"
#include "ui/HistoryView.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QtTest>

using namespace orrelis;

namespace {

QStringList Rows(const TFormHistory& form) {
    QStringList rows;
    for (int k = 0; k < form.HistoryList->count(); ++k)
        rows << form.HistoryList->item(k)->text();
    return rows;
}

void Click(TFormHistory& form, int row) {
    QListWidgetItem* item = form.HistoryList->item(row);
    QVERIFY(item);
    const QRect rect = form.HistoryList->visualItemRect(item);
    QTest::mouseClick(form.HistoryList->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void galaxyStepsAreListedAndClickedTo();
    void theOpenSessionShowsItsStepsOnly();
};

void TestHistory::galaxyStepsAreListedAndClickedTo() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QVERIFY(m.menuBar()->actions().at(1)->menu()->actions().contains(m.EditHistoryItem));
    m.EditHistoryItem->trigger();
    TFormHistory& form = *m.HistoryForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(Rows(form), QStringList{QStringLiteral("Открытая карта (сохранено)")});

    m.SelectCell(4, 3);
    m.EditNew();
    m.SelectCell(5, 2);
    m.EditDelete();
    m.FileSave();
    QVERIFY2(f.Script->Errors.isEmpty(), qPrintable(f.Script->Errors.join('\n')));
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Открытая карта"), QStringLiteral("Создание сектора"),
                                      QStringLiteral("Удаление сектора (сохранено)")}));
    QCOMPARE(form.HistoryList->currentRow(), 2);

    // Back to the opened map: both steps undone, the one before selected, the galaxy modified.
    Click(form, 0);
    QCOMPARE(SectorNumberAt(f.App->World(), 4, 3), 0u);
    QVERIFY(SectorNumberAt(f.App->World(), 5, 2) != 0);
    QCOMPARE(form.HistoryList->currentRow(), 0);
    QVERIFY(f.App->Modified());
    QCOMPARE(m.EditRedoItem->text(), QStringLiteral("Повторить: создание сектора"));
    QCOMPARE(m.SelectedCell(), (GridCell{4, 3}));

    // Forward to the saved state.
    Click(form, 2);
    QCOMPARE(SectorNumberAt(f.App->World(), 5, 2), 0u);
    QVERIFY(!f.App->Modified());
    QVERIFY(!m.EditRedoItem->isEnabled());

    // A new step after going back drops the steps ahead, and with them the saved mark.
    Click(form, 1);
    m.SelectCell(0, 0);
    m.EditNew();
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Открытая карта"), QStringLiteral("Создание сектора"),
                                      QStringLiteral("Создание сектора")}));
}

// While a session (the sector editor's group) is open, its steps are the ones to go to; the galaxy's
// steps only show where the session stands.
void TestHistory::theOpenSessionShowsItsStepsOnly() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(4, 3);
    m.EditNew();
    m.EditHistory();
    TFormHistory& form = *m.HistoryForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    UndoStack& stack = f.App->Undo();
    const std::size_t sector = SectorNumberAt(f.App->World(), 5, 2);
    const SectorRecord opened = f.App->World().Sectors.at(sector);
    stack.BeginGroup("Изменение сектора", GridCell{5, 2});
    f.App->Push(std::make_unique<SetGates>(sector, 15), QStringLiteral("ворота"), {5, 2});
    f.App->Push(std::make_unique<MoveObjects>(sector, std::vector<ObjectRef>{{SectorObjectKind::Sun, 1}},
                                              std::vector<WorldPosition>{{7, 7, 7}}),
                QStringLiteral("перемещение"), {5, 2});
    QCOMPARE(Rows(form),
             (QStringList{QStringLiteral("Открытая карта (сохранено)"), QStringLiteral("Создание сектора"),
                          QStringLiteral("    Изменение сектора"), QStringLiteral("    ворота"),
                          QStringLiteral("    перемещение")}));
    QVERIFY(!(form.HistoryList->item(0)->flags() & Qt::ItemIsEnabled));
    QCOMPARE(form.HistoryList->currentRow(), 4);

    // A galaxy step cannot be reached from inside the session.
    Click(form, 0);
    QCOMPARE(stack.Index(), 2u);
    QVERIFY(SectorNumberAt(f.App->World(), 4, 3) != 0);

    // The session's start undoes it back to where it began.
    Click(form, 2);
    QVERIFY(f.App->World().Sectors.at(sector) == opened);
    QCOMPARE(form.HistoryList->currentRow(), 2);
    Click(form, 4);
    QVERIFY(stack.EndGroup());
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Открытая карта (сохранено)"),
                                      QStringLiteral("Создание сектора"), QStringLiteral("Изменение сектора")}));
    Click(form, 1);
    QVERIFY(f.App->World().Sectors.at(sector) == opened);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
