// Every window of the editor in both languages: no text is wider than the room its widget gives it, no two
// texts overlap, and the English interface shows no Russian outside the game's own texts. The windows
// are opened on the sample reference files and the demo galaxy of the build, as a user sees them first.

#include "EditorFixture.h"

#include "core/TextDescriptions.h"
#include "ui/About.h"
#include "ui/AddShip.h"
#include "ui/AddWareToStation.h"
#include "ui/AsteroidProperty.h"
#include "ui/FindSector.h"
#include "ui/GameText.h"
#include "ui/KeysWindow.h"
#include "ui/Language.h"
#include "ui/PlanetProperty.h"
#include "ui/SectorEditor.h"
#include "ui/SectorProperty.h"
#include "ui/ShipProperty.h"
#include "ui/StartProperty.h"
#include "ui/StationProperty.h"
#include "ui/SunProperty.h"
#include "ui/EconomyReport.h"
#include "ui/MapViewMenu.h"
#include "ui/ValidationReport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace orrelis {

namespace {

// The editor on the build's own program folder (sample "44001.txt", "Stations.dat", demo galaxy), with
// scripted answers in place of the message boxes.
struct Session {
    std::unique_ptr<EditorApp> App;
    std::unique_ptr<Forms> Windows;

    Session() {
        App = std::make_unique<EditorApp>(QStringLiteral(ORRELIS_BIN_DIR));
        App->SetMessages(std::make_unique<ScriptedMessages>());
        Windows = CreateForms(*App);
        if (Windows)
            Windows->MainForm->OpenFile(App->ProgramFile(QStringLiteral("demo.obj")));
    }
    ~Session() {
        if (Windows)
            delete Windows->MainForm;
    }

    // The first sector with an object of the kind, and the exchange that opens its dialog on it.
    ObjectDialogProtocol ExchangeFor(std::function<std::size_t(const SectorRecord&)> count) const {
        ObjectDialogProtocol exchange;
        const auto& sectors = App->World().Sectors;
        for (std::size_t k = 1; k <= sectors.Count; ++k)
            if (count(sectors.at(k)) > 0) {
                exchange.DialogSector = sectors.at(k);
                exchange.DialogObjectNumber = 1;
                break;
            }
        return exchange;
    }
    // The sector with the most objects: the richest view of the sector editor.
    SectorRecord BusiestSector() const {
        const auto& sectors = App->World().Sectors;
        SectorRecord busiest = sectors.at(1);
        auto size = [](const SectorRecord& s) {
            return s.Suns.Count + s.Planets.Count + s.Asteroids.Count + s.Stations.Count + s.Ships.Count;
        };
        for (std::size_t k = 1; k <= sectors.Count; ++k)
            if (size(sectors.at(k)) > size(busiest))
                busiest = sectors.at(k);
        return busiest;
    }
    // Every text that comes from the game's text file, longest first: they stay as the file has them.
    QStringList GameTexts() const {
        QStringList texts;
        const TextDescriptions& t = App->Texts();
        for (int slot = 0; slot < TextSlotCount; ++slot)
            texts << FromGameText(t.Text(slot));
        for (int cell = 0; cell < GridCells; ++cell)
            texts << FromGameText(t.CellName(cell)) << FromGameText(t.CellGateText(cell))
                  << FromGameText(t.CellDescription(cell));
        texts.removeAll(QString());
        std::sort(texts.begin(), texts.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return texts;
    }
};

using Opener = std::function<QWidget*(Session&)>;

template <typename Dialog>
QWidget* ShowObjectDialog(Session& s, Dialog* dialog, std::size_t (*count)(const SectorRecord&)) {
    dialog->FormShow(s.ExchangeFor(count));
    dialog->show();
    return dialog;
}

QWidget* Shown(QWidget* window) {
    window->show();
    return window;
}

const QList<QPair<const char*, Opener>>& Windows() {
    static const QList<QPair<const char*, Opener>> windows = {
        {"main", [](Session& s) { return Shown(s.Windows->MainForm); }},
        {"sector editor",
         [](Session& s) -> QWidget* {
             const SectorRecord sector = s.BusiestSector();
             s.Windows->FormSector->FormShow(sector,
                                             s.App->GateCaptionsFor(s.App->World(), sector.X, sector.Y, {}));
             // A station selected: the status bar describes it.
             s.Windows->FormSector->EditNextStation();
             return Shown(s.Windows->FormSector);
         }},
        {"sector properties",
         [](Session& s) -> QWidget* {
             SectorPropertyValues values;
             values.Sector = s.BusiestSector();
             const int cell = CellIndex(values.Sector.X, values.Sector.Y);
             values.GateText = s.App->Texts().CellGateText(cell);
             values.Name = s.App->Texts().CellName(cell);
             values.Description = s.App->Texts().CellDescription(cell);
             s.Windows->FormSectorP->FormShow(values);
             return Shown(s.Windows->FormSectorP);
         }},
        {"game settings",
         [](Session& s) -> QWidget* {
             s.Windows->FormStart->FormShow(s.App->World(), s.App->Texts(), s.App->World().Settings);
             return Shown(s.Windows->FormStart);
         }},
        {"sun",
         [](Session& s) {
             return ShowObjectDialog(s, s.Windows->FormSun.Get(),
                                     [](const SectorRecord& r) -> std::size_t { return r.Suns.Count; });
         }},
        {"planet",
         [](Session& s) {
             return ShowObjectDialog(s, s.Windows->FormPlanet.Get(),
                                     [](const SectorRecord& r) -> std::size_t { return r.Planets.Count; });
         }},
        {"asteroid",
         [](Session& s) {
             return ShowObjectDialog(s, s.Windows->FormAsteroid.Get(),
                                     [](const SectorRecord& r) -> std::size_t { return r.Asteroids.Count; });
         }},
        {"station",
         [](Session& s) {
             return ShowObjectDialog(s, s.Windows->FormStation.Get(),
                                     [](const SectorRecord& r) -> std::size_t { return r.Stations.Count; });
         }},
        {"ship",
         [](Session& s) {
             return ShowObjectDialog(s, s.Windows->FormShip.Get(),
                                     [](const SectorRecord& r) -> std::size_t { return r.Ships.Count; });
         }},
        {"about", [](Session& s) { return Shown(s.Windows->FormAbout); }},
        {"ware picker",
         [](Session& s) -> QWidget* {
             WarePickRequest request;
             request.Relation = ProductsList;
             s.Windows->FormAddWare->FormShow(request);
             return Shown(s.Windows->FormAddWare);
         }},
        {"ship picker",
         [](Session& s) -> QWidget* {
             ShipPickRequest request;
             request.Race = 1;
             s.Windows->FormAddShip->FormShow(request);
             return Shown(s.Windows->FormAddShip);
         }},
        {"find sector",
         [](Session& s) -> QWidget* {
             Shown(s.Windows->MainForm);
             s.Windows->MainForm->EditFind();
             return s.Windows->MainForm->FindForm();
         }},
        {"map check",
         [](Session& s) -> QWidget* {
             Shown(s.Windows->MainForm);
             s.Windows->MainForm->FileCheck();
             return s.Windows->MainForm->CheckForm();
         }},
        // Findings of many kinds, with words, numbers, cells and sector names among their data.
        {"map check with findings",
         [](Session& s) -> QWidget* {
             OpenChanged(*s.App, [](Universe& world) {
                 SectorRecord& sector = world.Sectors.at(1);
                 sector.GateUp = sector.GateDown = sector.GateLeft = sector.GateRight = true;
                 for (SectorRecord& other : world.Sectors)
                     if (other.Ships.Count > 0) {
                         other.Ships.at(1).X = CoordinateLimit + 1;
                         other.Ships.at(1).Owner = 999;
                         other.Ships.at(1).OwnerKind = 1;
                         break;
                     }
                 world.Settings.ShieldCount = 40;
                 world.Settings.StartSectorY = 9;
                 world.Settings.StartSectorX = 0;
             });
             Shown(s.Windows->MainForm);
             s.Windows->MainForm->FileCheck();
             TFormCheck* check = s.Windows->MainForm->CheckForm();
             return check->FindingList->count() >= 5 ? check : nullptr;
         }},
        // A ware chosen, so that its stations and the findings are listed.
        {"economy",
         [](Session& s) -> QWidget* {
             Shown(s.Windows->MainForm);
             TMapViews* views = s.Windows->MainForm->Views();
             views->ViewEconomyItem->trigger();
             views->EconomyForm->WareTable->selectRow(0);
             return views->EconomyForm->StationList->count() > 0 ? views->EconomyForm.Get() : nullptr;
         }},
        {"keys",
         [](Session& s) -> QWidget* {
             Shown(s.Windows->MainForm);
             s.Windows->MainForm->HelpKeys();
             return s.Windows->MainForm->KeysForm();
         }},
        {"main with the jumps view",
         [](Session& s) -> QWidget* {
             Shown(s.Windows->MainForm);
             s.Windows->MainForm->Views()->ViewHopsItem->trigger();
             return s.Windows->MainForm;
         }},
    };
    return windows;
}

QString Plain(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

int Advance(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

struct Fault {
    QStringList Lines;
    void Add(const QWidget* widget, const QString& text, int needed, int given) {
        Lines << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                     .arg(widget->objectName(), text)
                     .arg(needed)
                     .arg(given);
    }
};

// The room a button gives its text (beside its icon or indicator, inside its frame, as the style draws
// it), and the width the text needs there.
QPair<int, int> ButtonRoom(const QAbstractButton* button) {
    const QStyle* style = button->style();
    const int text = Advance(button->fontMetrics(), Plain(button->text()));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (qobject_cast<const QCheckBox*>(button))
        return {text, style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width()};
    if (qobject_cast<const QRadioButton*>(button))
        return {text, style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width()};
    if (auto* tool = qobject_cast<const QToolButton*>(button))
        return {tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? 0 : text, tool->width()};
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return {text + icon, style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width()};
}

int ComboFieldWidth(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

// Texts that do not fit their widgets, and texts of siblings that lie over each other.
QStringList CutTexts(QWidget* window) {
    Fault fault;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
                continue;
            const QString text = label->buddy() ? Plain(label->text()) : label->text();
            const int given =
                label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
            const int needed = Advance(label->fontMetrics(), text);
            if (needed > given)
                fault.Add(label, text, needed, given);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            const auto [needed, given] = ButtonRoom(button);
            if (needed > given)
                fault.Add(button, button->text(), needed, given);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            const int needed = Advance(group->fontMetrics(), Plain(group->title())) + 8;
            if (needed > group->width())
                fault.Add(group, group->title(), needed, group->width());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const int needed = Advance(tabs->fontMetrics(), Plain(tabs->tabText(i)));
                if (needed > tabs->tabRect(i).width() || tabs->tabRect(i).right() > tabs->width())
                    fault.Add(tabs, tabs->tabText(i), needed, tabs->tabRect(i).width());
            }
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i) {
                const int needed = Advance(box->fontMetrics(), box->itemText(i));
                if (needed > ComboFieldWidth(box))
                    fault.Add(box, box->itemText(i), needed, ComboFieldWidth(box));
            }
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions()) {
                const QRect room = bar->actionGeometry(action);
                const int needed = Advance(bar->fontMetrics(), Plain(action->text()));
                if (needed > room.width() || room.right() >= bar->width())
                    fault.Add(bar, action->text(), needed, room.width());
            }
        }
    }
    // Siblings that show text must not lie over each other.
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
            continue;
        for (QObject* other : w->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(other);
            if (!sibling || sibling <= w || !sibling->isVisibleTo(window) || sibling->isWindow())
                continue;
            if (!(qobject_cast<QLabel*>(sibling) || qobject_cast<QAbstractButton*>(sibling)))
                continue;
            if (w->geometry().intersects(sibling->geometry()))
                fault.Lines
                    << QStringLiteral("%1 and %2 overlap").arg(w->objectName(), sibling->objectName());
        }
    }
    return fault.Lines;
}

// Every text the window shows or offers: captions, labels, buttons, titles, tabs, list items, menus and
// hints.
QStringList ShownTexts(QWidget* window) {
    // Child dialogs are windows of their own, with rows of their own; a menu belongs to its window.
    auto ownWidget = [window](const QObject* object) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        while (widget && qobject_cast<const QMenu*>(widget))
            widget = widget->parentWidget();
        return widget && widget->window() == window;
    };
    QStringList texts{window->windowTitle(), window->toolTip()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!ownWidget(w))
            continue;
        texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << group->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto* box = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text() << list->item(i)->toolTip();
        else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < tree->columnCount(); ++c)
                texts << tree->headerItem()->text(c);
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                for (int c = 0; c < tree->columnCount(); ++c)
                    texts << (*it)->text(c) << (*it)->toolTip(c);
        }
    }
    for (QAction* action : window->findChildren<QAction*>())
        if (ownWidget(action->parent()))
            texts << action->text() << action->toolTip();
    return texts;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallLanguage(Language::Russian); }

    void choosingTheLanguage_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("expected"); // -1: refused
        QTest::newRow("default") << QString() << QString() << int(Language::Russian);
        QTest::newRow("option") << QStringLiteral("en") << QString() << int(Language::English);
        QTest::newRow("option over variable")
            << QStringLiteral("ru") << QStringLiteral("en") << int(Language::Russian);
        QTest::newRow("variable") << QString() << QStringLiteral("EN") << int(Language::English);
        QTest::newRow("unknown option") << QStringLiteral("de") << QString() << -1;
        QTest::newRow("empty option") << QStringLiteral("") << QString() << -1;
        QTest::newRow("unknown variable") << QString() << QStringLiteral("fr") << -1;
    }
    void choosingTheLanguage() {
        QFETCH(QString, option);
        QFETCH(QString, variable);
        QFETCH(int, expected);
        if (variable.isNull())
            qunsetenv("ORRELIS_LANGUAGE");
        else
            qputenv("ORRELIS_LANGUAGE", variable.toUtf8());
        const std::optional<Language> chosen = ChooseLanguage(option);
        qunsetenv("ORRELIS_LANGUAGE");
        QCOMPARE(chosen ? int(*chosen) : -1, expected);
    }

    void qtOwnTextsFollowTheLanguage() {
        QVERIFY(InstallLanguage(Language::Russian));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QVERIFY(InstallLanguage(Language::English));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("orrelis::TMainForm", "&Файл"), QStringLiteral("&File"));
    }

    // The Russian menu goes on after a colon in lower case; the English one keeps the step's capital.
    void undoNamesTheStep_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("undo");
        QTest::newRow("ru") << int(Language::Russian) << QStringLiteral("Отменить: удаление сектора");
        QTest::newRow("en") << int(Language::English) << QStringLiteral("Undo Delete sector");
    }
    void undoNamesTheStep() {
        QFETCH(int, language);
        QFETCH(QString, undo);
        QVERIFY(InstallLanguage(Language(language)));
        Session session;
        QVERIFY(session.Windows);
        session.Windows->MainForm->EditDelete();
        QCOMPARE(session.Windows->MainForm->EditUndoItem->text(), undo);
    }

    void windowTextsFit_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("window");
        for (int w = 0; w < Windows().size(); ++w) {
            QTest::addRow("ru %s", Windows().at(w).first) << int(Language::Russian) << w;
            QTest::addRow("en %s", Windows().at(w).first) << int(Language::English) << w;
        }
    }
    void windowTextsFit() {
        QFETCH(int, language);
        QFETCH(int, window);
        QVERIFY(InstallLanguage(Language(language)));
        Session session;
        QVERIFY(session.Windows);
        QWidget* shown = Windows().at(window).second(session);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // ORRELIS_SCREENSHOT_DIR keeps a picture of each window, for a look under a real X server.
        if (const QString folder = qEnvironmentVariable("ORRELIS_SCREENSHOT_DIR"); !folder.isEmpty())
            shown->grab().save(QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png"));
        const QStringList cut = CutTexts(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));

        if (Language(language) != Language::English)
            return;
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        const QStringList gameTexts = session.GameTexts();
        QStringList russian;
        for (QString text : ShownTexts(shown)) {
            const QString original = text;
            for (const QString& game : gameTexts)
                text.remove(game);
            if (text.contains(cyrillic))
                russian << original;
        }
        russian.removeDuplicates();
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QStringLiteral("\n"))));
    }
};

} // namespace orrelis

QTEST_MAIN(orrelis::LanguageTest)
#include "tst_language.moc"
