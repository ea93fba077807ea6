// File → Compare with: the change tree, the map's marks, the window following edits, taking a sector
// from the file as one step, and a change opening its sector with the object selected.

#include "EditorFixture.h"

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "ui/CompareView.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace orrelis;

namespace {

// The top-level row of the tree whose text starts with `prefix`.
QTreeWidgetItem* TopRow(const TFormCompare& form, const QString& prefix) {
    for (int k = 0; k < form.ChangeTree->topLevelItemCount(); ++k)
        if (form.ChangeTree->topLevelItem(k)->text(0).startsWith(prefix))
            return form.ChangeTree->topLevelItem(k);
    return nullptr;
}

} // namespace

class TestCompare : public QObject {
    Q_OBJECT
private slots:
    void listsMarksFollowsAndTakes();
    void aChangeOpensItsSectorWithTheObjectSelected();
    void aFileThatDoesNotLoadIsReported_data();
    void aFileThatDoesNotLoadIsReported();

private:
    // The fixture's demo as `edit` makes it, saved in a folder of its own, with a "44001.txt" beside it
    // when a name for cell 6,3 is given.
    static QString WriteOther(EditorFixture& f, const std::function<void(Universe&)>& edit,
                              const char* name = nullptr) {
        QDir(f.Folder.path()).mkdir(QStringLiteral("other"));
        const QString path = f.File(QStringLiteral("other/galaxy.obj"));
        Bytes image;
        auto world = std::make_unique<Universe>();
        if (LoadGameData(QFile::encodeName(f.DemoPath()).toStdString(), image, *world) != LoadComplete)
            return {};
        edit(*world);
        if (!SaveGameData(QFile::encodeName(path).toStdString(), image, *world).Saved())
            return {};
        if (name) {
            // The fixture's texts with another name on the cell's own line (a second line of the same
            // cell text would be a finding of the reader, which keeps the first).
            std::string texts = FixtureTexts();
            const std::string line = "1020407  \"Vega Harbour\"";
            texts.replace(texts.find(line), line.size(), "1020407  \"" + std::string(name) + "\"");
            WriteProgramFile(f.File(QStringLiteral("other/44001.txt")), texts);
        }
        return path;
    }
};

void TestCompare::listsMarksFollowsAndTakes() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    QVERIFY(m.FileCompareItem->isEnabled());
    const QString other = WriteOther(
        f,
        [](Universe& u) {
            u.Sectors.at(SectorNumberAt(u, 6, 3)).Stations.at(1).X += 100000;
            u.Sectors.at(SectorNumberAt(u, 6, 3)).Texture = 5;
        },
        "Другое имя");
    QVERIFY(!other.isEmpty());
    f.Script->OpenNames << other;
    m.FileCompare();
    TFormCompare& form = *m.CompareForm();
    QTRY_VERIFY(form.isVisible());
    QVERIFY(form.HasTexts());

    // (6,3): its texture, its station, and the name of its cell (the file's own texts, line 1020407).
    QTreeWidgetItem* sector = TopRow(form, QStringLiteral("Сектор 6,3"));
    QVERIFY(sector);
    QCOMPARE(sector->childCount(), 3);
    QCOMPARE(sector->child(0)->text(0).left(8), QStringLiteral("Texture:"));
    QCOMPARE(sector->child(1)->text(0), QStringLiteral("Станция 1"));
    QVERIFY(sector->child(1)->child(0)->text(0).startsWith(QStringLiteral("X: ")));
    QCOMPARE(sector->child(2)->text(0), QStringLiteral("Название: «Vega Harbour» → «Другое имя»"));
    const std::vector<MapOutline> marked = {OutlineOf({{6, 3}, CellDifference::Changed})};
    QCOMPARE(m.Map()->Outlines(), marked);
    // The "Вид" menu turns the marks off and on.
    QVERIFY(m.ViewCompareItem->isEnabled() && m.ViewCompareItem->isChecked());
    m.ViewCompareItem->setChecked(false);
    QVERIFY(m.Map()->Outlines().empty());
    m.ViewCompareItem->setChecked(true);
    QCOMPARE(m.Map()->Outlines(), marked);

    // An edit of the open galaxy that makes the texture what the file has: the window follows it.
    const std::size_t before = form.Changes().size();
    SectorRecord s = f.App->World().Sectors.at(SectorNumberAt(f.App->World(), 6, 3));
    s.Texture = 5;
    QVERIFY(f.App->Push(std::make_unique<ReplaceSector>(s.Number, s), QStringLiteral("Фон"), {6, 3}));
    QTRY_COMPARE(form.Changes().size(), before - 1);

    // Taken from the file: the sector and its texts, one step; undo brings the differences back.
    form.ChangeTree->setCurrentItem(TopRow(form, QStringLiteral("Сектор 6,3")));
    QVERIFY(form.TakeButton->isEnabled());
    const std::size_t steps = f.App->Undo().Count(0);
    form.TakeButton->click();
    QCOMPARE(f.App->Undo().Count(0), steps + 1);
    QTRY_VERIFY(form.Changes().empty());
    QVERIFY(m.Map()->Outlines().empty());
    QVERIFY(TopRow(form, QStringLiteral("Отличий нет")));
    QVERIFY(!form.TakeButton->isEnabled());
    m.EditUndo();
    QTRY_COMPARE(form.Changes().size(), before - 1);

    // Closing the window takes the marks off the map.
    form.close();
    QTRY_VERIFY(m.Map()->Outlines().empty());
}

void TestCompare::aChangeOpensItsSectorWithTheObjectSelected() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    const QString other =
        WriteOther(f, [](Universe& u) { u.Sectors.at(SectorNumberAt(u, 6, 3)).Stations.at(2).Y += 100000; });
    f.Script->OpenNames << other;
    m.FileCompare();
    TFormCompare& form = *m.CompareForm();
    QTRY_VERIFY(form.isVisible());
    QVERIFY(!form.HasTexts());
    QTreeWidgetItem* station = TopRow(form, QStringLiteral("Сектор 6,3"))->child(0);
    QCOMPARE(station->text(0), QStringLiteral("Станция 2"));

    TFormSector* editor = f.Windows->FormSector;
    std::size_t selected = 0;
    ViewItem item;
    QTimer::singleShot(0, editor, [&] {
        selected = editor->SelectedCount();
        if (editor->View().SelectedItem != 0)
            item = editor->View().List.at(editor->View().SelectedItem);
        editor->reject();
    });
    form.ChangeTreeDoubleClick(station->child(0));
    QCOMPARE(m.SelectedCell(), (GridCell{6, 3}));
    QCOMPARE(selected, std::size_t{1});
    QCOMPARE(item.Kind, StationKind);
    QCOMPARE(item.Number, std::uint16_t{2});
}

void TestCompare::aFileThatDoesNotLoadIsReported_data() {
    QTest::addColumn<qint64>("hugeSize");
    QTest::addColumn<QString>("says");
    QTest::newRow("not a data file") << qint64(0) << QStringLiteral("не загружен");
    // Refused before a byte is read, as Open refuses it.
    QTest::newRow("larger than any data file") << (qint64(64) << 30)
                                               << QStringLiteral("больше, чем может быть файл такого вида");
}

void TestCompare::aFileThatDoesNotLoadIsReported() {
    QFETCH(qint64, hugeSize);
    QFETCH(QString, says);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const QString path = f.File(QStringLiteral("broken.obj"));
    WriteProgramFile(path, "not a data file");
    if (hugeSize > 0)
        QVERIFY(QFile::resize(path, hugeSize));
    f.Script->OpenNames << path;
    f.Main().FileCompare();
    QCOMPARE(f.Script->Errors.size(), 1);
    QVERIFY2(f.Script->Errors.first().contains(says), qPrintable(f.Script->Errors.first()));
    QVERIFY(!f.Main().CompareForm()->isVisible());
}

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
