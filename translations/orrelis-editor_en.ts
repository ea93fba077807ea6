<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ObjectWords</name>
    <message>
        <source>Врата %1: %2</source>
        <translation>Gate %1: %2</translation>
    </message>
    <message>
        <source>Солнце %1: %2</source>
        <translation>Sun %1: %2</translation>
    </message>
    <message>
        <source>Планета %1: %2</source>
        <translation>Planet %1: %2</translation>
    </message>
    <message>
        <source>Астероид %1: %2</source>
        <translation>Asteroid %1: %2</translation>
    </message>
    <message>
        <source>Станция %1: %2</source>
        <translation>Station %1: %2</translation>
    </message>
    <message>
        <source>Корабль %1: %2</source>
        <translation>Ship %1: %2</translation>
    </message>
    <message>
        <source>Товар %1: %2</source>
        <translation>Ware %1: %2</translation>
    </message>
    <message>
        <source>Продукция</source>
        <translation>Products</translation>
    </message>
    <message>
        <source>Ресурсы 1</source>
        <translation>Resources 1</translation>
    </message>
    <message>
        <source>Ресурсы 2</source>
        <translation>Resources 2</translation>
    </message>
    <message>
        <source>список %1</source>
        <translation>list %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>язык интерфейса, en или ru (если не задан: ORRELIS_LANGUAGE, иначе ru)</source>
        <translation>language of the interface, en or ru (when not given: ORRELIS_LANGUAGE, else ru)</translation>
    </message>
    <message>
        <source>Редактор карты вселенной космической игры Orrelis.</source>
        <translation>Editor of the universe map of the space game Orrelis.</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>файл ресурсов (*.obj), который открыть при запуске</source>
        <translation>data file (*.obj) to open at start</translation>
    </message>
    <message>
        <source>можно открыть только один файл ресурсов</source>
        <translation>only one data file can be opened</translation>
    </message>
    <message>
        <source>папка игры с 44001.txt, Stations.dat и Space, куда пишется 00749.bod (если у файла ресурсов нет своего 44001.txt; иначе выбранная в меню Файл, иначе папка программы)</source>
        <translation>the game folder with 44001.txt, Stations.dat and Space, where 00749.bod is written (when the data file has no 44001.txt of its own; else the one chosen in the File menu, else the program&apos;s folder)</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>папка игры не найдена: </source>
        <translation>game folder not found: </translation>
    </message>
</context>
<context>
    <name>orrelis::EditorApp</name>
    <message>
        <source>Не найден файл текстовых описаний: </source>
        <translation>Text descriptions file not found: </translation>
    </message>
    <message>
        <source>Не найден файл данных станций: </source>
        <translation>Station data file not found: </translation>
    </message>
    <message>
        <source>Не удалось записать тексты секторов в файл </source>
        <translation>Could not write the sector texts to </translation>
    </message>
    <message>
        <source>Не удалось записать файл </source>
        <translation>Could not write </translation>
    </message>
    <message>
        <source>
Папка недоступна для записи: </source>
        <translation>
The folder cannot be written: </translation>
    </message>
    <message>
        <source>Не удалось создать папку </source>
        <translation>Could not create the folder </translation>
    </message>
    <message>
        <source>Не удалось скопировать тексты в файл </source>
        <translation>Could not copy the texts to the file </translation>
    </message>
</context>
<context>
    <name>orrelis::GalaxyRoom</name>
    <message>
        <source>Код галактики: %1 байт из %2 байт области галактики в файле ресурсов</source>
        <translation>Galaxy code: %1 of %2 bytes of the galaxy region in the data file</translation>
    </message>
    <message>
        <source>
Галактика не помещается в свою область: %1 байт кода будут записаны за концом кода игры, файл ресурсов вырастет на %1 байт</source>
        <translation>
The galaxy does not fit its region: %1 bytes of code will be written past the end of the game code, and the data file will grow by %1 bytes</translation>
    </message>
    <message>
        <source>Занято области галактики: %1
</source>
        <translation>Galaxy region in use: %1
</translation>
    </message>
</context>
<context>
    <name>orrelis::GameFolderChoice</name>
    <message>
        <source>Папка игры %1 недоступна для записи: выберите другую папку игры или скопируйте тексты в %2, чтобы работать с ними там.</source>
        <translation>The game folder %1 cannot be written: choose another game folder, or copy the texts to %2 and work with them there.</translation>
    </message>
    <message>
        <source>Папка игры</source>
        <translation>Game Folder</translation>
    </message>
</context>
<context>
    <name>orrelis::KeyTable</name>
    <message>
        <source>Новая пустая галактика</source>
        <translation>A new empty galaxy</translation>
    </message>
    <message>
        <source>Загрузить карту из файла</source>
        <translation>Open a map from a file</translation>
    </message>
    <message>
        <source>Сохранить карту</source>
        <translation>Save the map</translation>
    </message>
    <message>
        <source>Проверить карту на ошибки</source>
        <translation>Check the map for errors</translation>
    </message>
    <message>
        <source>Отменить последнее изменение</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>Повторить отменённое изменение</source>
        <translation>Redo the change undone</translation>
    </message>
    <message>
        <source>История изменений</source>
        <translation>History of changes</translation>
    </message>
    <message>
        <source>Создать новый сектор</source>
        <translation>Create a new sector</translation>
    </message>
    <message>
        <source>Вырезать сектор</source>
        <translation>Cut the sector</translation>
    </message>
    <message>
        <source>Копировать сектор</source>
        <translation>Copy the sector</translation>
    </message>
    <message>
        <source>Вставить сектор</source>
        <translation>Paste the sector</translation>
    </message>
    <message>
        <source>Удалить сектор</source>
        <translation>Delete the sector</translation>
    </message>
    <message>
        <source>Редактирование сектора</source>
        <translation>Edit the sector</translation>
    </message>
    <message>
        <source>Свойства сектора</source>
        <translation>Sector properties</translation>
    </message>
    <message>
        <source>Найти сектор или объект</source>
        <translation>Find a sector or an object</translation>
    </message>
    <message>
        <source>Выбрать соседнюю клетку</source>
        <translation>Select the neighbouring cell</translation>
    </message>
    <message>
        <source>Открыть или закрыть ворота в эту сторону</source>
        <translation>Open or close the gate on that side</translation>
    </message>
    <message>
        <source>Убрать маршрут с карты</source>
        <translation>Clear the route from the map</translation>
    </message>
    <message>
        <source>Закрыть редактор сектора</source>
        <translation>Close the sector editor</translation>
    </message>
    <message>
        <source>Добавить солнце</source>
        <translation>Add Sun</translation>
    </message>
    <message>
        <source>Добавить планету</source>
        <translation>Add Planet</translation>
    </message>
    <message>
        <source>Добавить астероид</source>
        <translation>Add Asteroid</translation>
    </message>
    <message>
        <source>Добавить станцию</source>
        <translation>Add Station</translation>
    </message>
    <message>
        <source>Добавить корабль</source>
        <translation>Add Ship</translation>
    </message>
    <message>
        <source>Удалить выбранные объекты</source>
        <translation>Delete the selected objects</translation>
    </message>
    <message>
        <source>Копировать выбранные объекты</source>
        <translation>Copy the selected objects</translation>
    </message>
    <message>
        <source>Вставить объекты</source>
        <translation>Paste Objects</translation>
    </message>
    <message>
        <source>Дублировать выбранные объекты</source>
        <translation>Duplicate the selected objects</translation>
    </message>
    <message>
        <source>Выбрать следующую станцию</source>
        <translation>Select the next station</translation>
    </message>
    <message>
        <source>Сменить плоскость: X-Y или X-Z</source>
        <translation>Switch the plane: X-Y or X-Z</translation>
    </message>
    <message>
        <source>Увеличить масштаб</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить масштаб</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Уменьшить масштаб до предела</source>
        <translation>Zoom out all the way</translation>
    </message>
    <message>
        <source>Показать все объекты сектора</source>
        <translation>Show every object of the sector</translation>
    </message>
    <message>
        <source>Свойства выбранного объекта</source>
        <translation>Properties of the selected object</translation>
    </message>
    <message>
        <source>Сдвинуть выбранный объект</source>
        <translation>Move the selected object</translation>
    </message>
    <message>
        <source>Карта галактики</source>
        <translation>Galaxy map</translation>
    </message>
    <message>
        <source>Редактор сектора</source>
        <translation>Sector editor</translation>
    </message>
</context>
<context>
    <name>orrelis::Language</name>
    <message>
        <source>ru</source>
        <comment>name of the interface&apos;s locale</comment>
        <translation>en_US</translation>
    </message>
</context>
<context>
    <name>orrelis::Messages</name>
    <message>
        <source>Файл ресурсов (*.obj);;Все файлы (*)</source>
        <translation>Data files (*.obj);;All files (*)</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Открыть сохранённую</source>
        <translation>Open Saved</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>солнце</source>
        <translation>sun</translation>
    </message>
    <message>
        <source>планета</source>
        <translation>planet</translation>
    </message>
    <message>
        <source>астероид</source>
        <translation>asteroid</translation>
    </message>
    <message>
        <source>станция</source>
        <translation>station</translation>
    </message>
    <message>
        <source>корабль</source>
        <translation>ship</translation>
    </message>
    <message>
        <source>товар</source>
        <translation>ware</translation>
    </message>
    <message>
        <source>солнц</source>
        <translation>suns</translation>
    </message>
    <message>
        <source>планет</source>
        <translation>planets</translation>
    </message>
    <message>
        <source>астероидов</source>
        <translation>asteroids</translation>
    </message>
    <message>
        <source>станций</source>
        <translation>stations</translation>
    </message>
    <message>
        <source>кораблей</source>
        <translation>ships</translation>
    </message>
    <message>
        <source>товаров</source>
        <translation>wares</translation>
    </message>
    <message>
        <source>стек операндов</source>
        <translation>the operand stack</translation>
    </message>
    <message>
        <source>стек членов списков</source>
        <translation>the list member stack</translation>
    </message>
    <message>
        <source>стек списков</source>
        <translation>the list stack</translation>
    </message>
    <message>
        <source>столбец стартового сектора</source>
        <translation>start sector column</translation>
    </message>
    <message>
        <source>строка стартового сектора</source>
        <translation>start sector row</translation>
    </message>
    <message>
        <source>раса стартового корабля</source>
        <translation>start ship race</translation>
    </message>
    <message>
        <source>тип стартового корабля</source>
        <translation>start ship type</translation>
    </message>
    <message>
        <source>тип щита</source>
        <translation>shield type</translation>
    </message>
    <message>
        <source>число щитов</source>
        <translation>shield count</translation>
    </message>
    <message>
        <source>тип оружия</source>
        <translation>weapon type</translation>
    </message>
    <message>
        <source>вверх</source>
        <translation>up</translation>
    </message>
    <message>
        <source>вправо</source>
        <translation>right</translation>
    </message>
    <message>
        <source>вниз</source>
        <translation>down</translation>
    </message>
    <message>
        <source>влево</source>
        <translation>left</translation>
    </message>
    <message>
        <source>номер %1 не совпадает с местом в таблице</source>
        <translation>its number %1 is not its place in the table</translation>
    </message>
    <message>
        <source>вид вызова %1 (нужен 5 или 6)</source>
        <translation>call kind %1 (5 or 6 needed)</translation>
    </message>
    <message>
        <source>свободный корабль со связью %1 (нужна 9)</source>
        <translation>a free ship with relation %1 (9 needed)</translation>
    </message>
    <message>
        <source>связь %1 не задаёт список кораблей (нужна 2 или 9)</source>
        <translation>relation %1 names no ship list (2 or 9 needed)</translation>
    </message>
    <message>
        <source>корабль-владелец %1 не существует</source>
        <translation>the owning ship %1 does not exist</translation>
    </message>
    <message>
        <source>корабль-владелец %1 не свободный корабль сектора и не может нести корабли</source>
        <translation>the owning ship %1 is not a free ship of the sector and cannot carry ships</translation>
    </message>
    <message>
        <source>станция-владелец %1 не существует</source>
        <translation>the owning station %1 does not exist</translation>
    </message>
    <message>
        <source>неизвестный вид владельца %1</source>
        <translation>unknown owner kind %1</translation>
    </message>
    <message>
        <source>класс товара %1 (нужен 8..16)</source>
        <translation>ware class %1 (8..16 needed)</translation>
    </message>
    <message>
        <source>связь %1 не задаёт список товаров (нужна 1, 7 или 8)</source>
        <translation>relation %1 names no ware list (1, 7 or 8 needed)</translation>
    </message>
    <message>
        <source>у сектора %1 в той же клетке другой № муз. трека (%2), а файл ресурсов хранит один трек на клетку</source>
        <translation>sector %1 in the same cell has another music track (%2), and the data file holds one track per cell</translation>
    </message>
    <message>
        <source>%1 = %2 не помещается в файл ресурсов (допустимо 0..%3)</source>
        <translation>%1 = %2 does not fit the data file (0..%3)</translation>
    </message>
    <message>
        <source>настройки: %1 — сохранение невозможно</source>
        <translation>settings: %1 — cannot be saved</translation>
    </message>
    <message>
        <source>%1: %2 — сохранение невозможно</source>
        <translation>%1: %2 — cannot be saved</translation>
    </message>
    <message>
        <source>%1 — сохранение невозможно</source>
        <translation>%1 — cannot be saved</translation>
    </message>
    <message>
        <source>сектор стоит вне сетки карты и не виден на ней</source>
        <translation>the sector stands outside the map&apos;s grid and is not shown on it</translation>
    </message>
    <message>
        <source>в этой клетке уже есть сектор %1: этот не виден на карте</source>
        <translation>sector %1 already stands in this cell: this one is not shown on the map</translation>
    </message>
    <message>
        <source>ворота %1 ведут за край карты</source>
        <translation>the gate %1 leads off the map</translation>
    </message>
    <message>
        <source>ворота %1 ведут в пустую клетку %2</source>
        <translation>the gate %1 leads to the empty cell %2</translation>
    </message>
    <message>
        <source>ворота %1 открыты только с этой стороны</source>
        <translation>the gate %1 is open on this side only</translation>
    </message>
    <message>
        <source>%1: у расы %2 нет раздела в каталоге станций</source>
        <translation>%1: race %2 has no section in the station catalogue</translation>
    </message>
    <message>
        <source>%1: тип %2 не найден в каталоге станций расы %3</source>
        <translation>%1: type %2 is not in the station catalogue of race %3</translation>
    </message>
    <message>
        <source>%1: у расы %2 нет кораблей</source>
        <translation>%1: race %2 has no ships</translation>
    </message>
    <message>
        <source>%1: раса %2 не летает на кораблях класса %3</source>
        <translation>%1: race %2 does not fly ships of class %3</translation>
    </message>
    <message>
        <source>%1: класс %2 и номер %3 не найдены в каталоге товаров</source>
        <translation>%1: class %2 and index %3 are not in the ware catalogue</translation>
    </message>
    <message>
        <source>%1: координата %2 = %3 вне пределов ±%4</source>
        <translation>%1: coordinate %2 = %3 is outside ±%4</translation>
    </message>
    <message>
        <source>стартовый сектор %1 не существует</source>
        <translation>the start sector %1 does not exist</translation>
    </message>
    <message>
        <source>настройки: расстояние до ворот %1 вне пределов 0..%2</source>
        <translation>settings: the gate distance %1 is outside 0..%2</translation>
    </message>
    <message>
        <source>галактика не помещается в свою область файла ресурсов: %1 байт кода будут записаны за концом кода игры</source>
        <translation>the galaxy does not fit its region of the data file: %1 bytes of code go behind the end of the game&apos;s code</translation>
    </message>
    <message>
        <source> (сектор %1)</source>
        <translation> (sector %1)</translation>
    </message>
    <message>
        <source>галактика загружена</source>
        <translation>the galaxy loads</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>файл кончается на байте %1, раньше настроек игры, которые занимают байты до %2</source>
        <translation>the file ends at byte %1, before the game settings, which reach to byte %2</translation>
    </message>
    <message>
        <source>файл кончается внутри кода галактики на байте %1 (команда начинается на байте %2)</source>
        <translation>the file ends inside the galaxy code at byte %1 (an instruction begins at byte %2)</translation>
    </message>
    <message>
        <source>слово %1 на байте %2 не команда кода галактики</source>
        <translation>the word %1 at byte %2 is not an instruction of the galaxy code</translation>
    </message>
    <message>
        <source>код галактики выполняет больше команд, чем в файле слов (%1): бесконечный цикл переходов, байт %2</source>
        <translation>the galaxy code runs for more instructions than the file has words (%1), an endless loop of jumps, at byte %2</translation>
    </message>
    <message>
        <source>переход на байте %1 ведёт на адрес %2 вне файла</source>
        <translation>the jump at byte %1 leads to word address %2, outside the file</translation>
    </message>
    <message>
        <source>%1 переполнен (%2 записей) на байте %3</source>
        <translation>%1 is full (%2 entries) at byte %3</translation>
    </message>
    <message>
        <source>вызову на байте %1 не хватает записей: %2 пуст</source>
        <translation>the call at byte %1 finds too few entries: %2 is empty</translation>
    </message>
    <message>
        <source>больше %1 секторов: вызов на байте %2 закрывает ещё один</source>
        <translation>more than %1 sectors: the call at byte %2 closes one more</translation>
    </message>
    <message>
        <source>вызов на байте %1 добавляет объект в полную таблицу из %2 %3</source>
        <translation>the call at byte %1 adds to a full table of %2 %3</translation>
    </message>
    <message>
        <source>член списка с номером 0 на байте %1</source>
        <translation>a list member number 0 at byte %1</translation>
    </message>
    <message>
        <source>член списка с номером %1 на байте %2, а в таблице сектора не больше %3 %4</source>
        <translation>a list member number %1 at byte %2, beyond the %3 %4 of a sector</translation>
    </message>
    <message>
        <source>вызов на байте %1 там, где за списком должен стоять код списка</source>
        <translation>a call at byte %1 where a list code must follow the list</translation>
    </message>
    <message>
        <source>переход на байте %1 там, где за списком должен стоять код списка</source>
        <translation>a jump at byte %1 where a list code must follow the list</translation>
    </message>
    <message>
        <source>вызов на байте %1 с номером %2 (есть только 1..17)</source>
        <translation>the call at byte %1 has call number %2 (1..17 exist)</translation>
    </message>
    <message>
        <source>файл кончается внутри таблицы музыки на байте %1 (запись начинается на байте %2)</source>
        <translation>the file ends inside the music table at byte %1 (an entry begins at byte %2)</translation>
    </message>
    <message>
        <source>галактика не загружается (статус %1)</source>
        <translation>the galaxy does not load (status %1)</translation>
    </message>
    <message>
        <source>Файл не загружен: %1: %2</source>
        <translation>File not loaded: %1: %2</translation>
    </message>
    <message>
        <source>Настройки: %1</source>
        <translation>Settings: %1</translation>
    </message>
    <message>
        <source>Сектор %1</source>
        <translation>Sector %1</translation>
    </message>
    <message>
        <source>Файл не сохранён: не задано имя файла</source>
        <translation>File not saved: no file name given</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: этого нельзя записать в файл ресурсов.</source>
        <translation>File %1 not saved: the data file cannot hold these as they stand.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: открытый файл ресурсов другого формата</source>
        <translation>File %1 not saved: the open data file is of another layout</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: %2</source>
        <translation>File %1 not saved: %2</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён</source>
        <translation>File %1 not saved</translation>
    </message>
    <message>
        <source>Галактика: %1</source>
        <translation>Galaxy: %1</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>доступ запрещён</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>слишком много символических ссылок</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>не удалось открыть файл: %1</source>
        <translation>the file could not be opened: %1</translation>
    </message>
    <message>
        <source>не удалось открыть %1: %2</source>
        <translation>%1 could not be opened: %2</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>%1 — это папка, а не файл</source>
        <translation>%1 is a folder, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл (канал, устройство или сокет)</source>
        <translation>it is not a regular file (a pipe, a device or a socket)</translation>
    </message>
    <message>
        <source>%1 — не обычный файл (канал, устройство или сокет)</source>
        <translation>%1 is not a regular file (a pipe, a device or a socket)</translation>
    </message>
    <message>
        <source>не удалось прочитать файл: %1</source>
        <translation>the file could not be read: %1</translation>
    </message>
    <message>
        <source>не удалось прочитать %1: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
    <message>
        <source>не удалось пройти по символической ссылке %1: %2</source>
        <translation>the symbolic link %1 could not be followed: %2</translation>
    </message>
    <message>
        <source>в папке %1 нельзя создать файл: %2</source>
        <translation>no file can be created in the folder %1: %2</translation>
    </message>
    <message>
        <source>не удалось записать данные: %1</source>
        <translation>the data could not be written: %1</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>%1 could not be written: %2</translation>
    </message>
    <message>
        <source>не удалось заменить прежний файл: %1</source>
        <translation>the old file could not be replaced: %1</translation>
    </message>
    <message>
        <source>не удалось заменить %1: %2</source>
        <translation>%1 could not be replaced: %2</translation>
    </message>
    <message>
        <source>папку %1 не удалось сбросить на диск: %2</source>
        <translation>the folder %1 could not be flushed to the disk: %2</translation>
    </message>
    <message>
        <source>Файл %1 записан, но %2; при сбое питания он может вернуться к прежнему виду</source>
        <translation>The file %1 was written, but %2; after a power failure it may return to its old state</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: резервная копия %2 не записана: %3</source>
        <translation>%1 was not saved: the backup %2 could not be written: %3</translation>
    </message>
    <message>
        <source>%1: ещё строк с замечаниями: %2 (показаны первые %3)</source>
        <translation>%1: %2 more lines with findings (the first %3 are listed)</translation>
    </message>
    <message>
        <source>номер текста не является целым числом, строка пропущена</source>
        <translation>the text number is not an integer; the line is skipped</translation>
    </message>
    <message>
        <source>значение не является целым десятичным числом, строка пропущена</source>
        <translation>a value is not a decimal integer; the line is skipped</translation>
    </message>
    <message>
        <source>больше %1 станций одной расы, лишние пропущены</source>
        <translation>more than %1 stations of one race; the others are skipped</translation>
    </message>
    <message>
        <source>больше %1 товаров в одном списке, лишние пропущены</source>
        <translation>more than %1 wares in one list; the others are skipped</translation>
    </message>
    <message>
        <source>номера товаров без класса в каталоге товаров: %1 (такие товары станции не получат)</source>
        <translation>ware numbers without a class in the ware catalogue: %1 (stations do not get such wares)</translation>
    </message>
    <message>
        <source>станция %1: вид вызова %2 (нужен 5 или 6), станция пропущена</source>
        <translation>station %1: call kind %2 (5 or 6 is needed); the station is skipped</translation>
    </message>
    <message>
        <source>%1, строка %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>Выбрать папку игры...</source>
        <translation>Choose Game Folder...</translation>
    </message>
    <message>
        <source>Скопировать тексты</source>
        <translation>Copy the Texts</translation>
    </message>
    <message>
        <source>товар %1.%2</source>
        <translation>ware %1.%2</translation>
    </message>
    <message>
        <source>нет маршрута из стартового сектора</source>
        <translation>no route from the start sector</translation>
    </message>
    <message>
        <source>станция %1 потребляет «%2», но ни одна станция галактики этот товар не производит</source>
        <translation>station %1 consumes “%2”, which no station of the galaxy produces</translation>
    </message>
    <message>
        <source>станция %1 потребляет «%2», но ни из одного сектора производителей сюда нет маршрута</source>
        <translation>station %1 consumes “%2”, but no sector that produces it has a route here</translation>
    </message>
    <message>
        <source>файл больше, чем может быть файл такого вида; он не прочитан</source>
        <translation>the file is larger than any file of its kind can be; it was not read</translation>
    </message>
    <message>
        <source>%1 больше, чем может быть файл такого вида; он не прочитан</source>
        <translation>%1 is larger than any file of its kind can be; it was not read</translation>
    </message>
    <message>
        <source>текст клетки %1 уже есть в строке %2; эта строка пропущена и при записи текстов остаётся как есть</source>
        <translation>the cell text %1 stands already on line %2; this line is skipped and kept as it is when the texts are written</translation>
    </message>
    <message>
        <source>Редактор карт для Orrelis</source>
        <translation>Orrelis Map Editor</translation>
    </message>
    <message>
        <source>«%1» (%2)</source>
        <translation>&quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>%1: транспорт пиратов на корпусе расы %2 (нужна раса 1..6)</source>
        <translation>%1: a pirate transport on the hull of race %2 (a race 1..6 needed)</translation>
    </message>
    <message>
        <source>Не сохранён снятый флажок «Отображать на галакт. карте» (секторов: %1).</source>
        <translation>The cleared &quot;Show on galaxy map&quot; box is not saved (sectors: %1).</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Файл данных не хранит признак «Отображать на галакт. карте», поэтому при следующем открытии файла эти секторы снова отображаются на карте: %1.

До закрытия файла снятый флажок действует в экспорте сцены &quot;00749.bod&quot;. Это сообщение показывается один раз для открытого файла, о следующих сохранениях скажет строка состояния.</source>
        <translation>The data file does not keep the &quot;Show on galaxy map&quot; flag, so these sectors show on the map again when the file is next opened: %1.

Until the file is closed, the cleared flag holds for the scene export &quot;00749.bod&quot;. This message is shown once for the open file; the status bar tells of later saves.</translation>
    </message>
</context>
<context>
    <name>orrelis::RecentFilesMenu</name>
    <message>
        <source>Очистить список</source>
        <translation>Clear List</translation>
    </message>
</context>
<context>
    <name>orrelis::Recovery</name>
    <message>
        <source>Не удалось записать файл восстановления: %1
До сохранения карты её изменения не защищены от сбоя.</source>
        <translation>The recovery file could not be written: %1
Until the map is saved, its changes are not safe from a crash.</translation>
    </message>
    <message>
        <source>его нельзя прочитать</source>
        <translation>it cannot be opened</translation>
    </message>
    <message>
        <source>это не файл восстановления редактора</source>
        <translation>it is not a recovery file of this editor</translation>
    </message>
    <message>
        <source>он повреждён</source>
        <translation>it is damaged</translation>
    </message>
    <message>
        <source>Найдены несохранённые изменения карты %1 от %2. Восстановить?</source>
        <translation>Unsaved changes of the map %1 from %2 were found. Recover them?</translation>
    </message>
    <message>
        <source>Файл карты не найден: изменения можно восстановить, только когда он снова на месте.</source>
        <translation>The map file was not found: the changes can be recovered only once it is back in its place.</translation>
    </message>
    <message>
        <source>Файл карты изменился на диске после записи этих изменений: восстановленная галактика заменит галактику нового файла.</source>
        <translation>The map file changed on disk after these changes were written: the recovered galaxy will replace the galaxy of the new file.</translation>
    </message>
    <message>
        <source>Восстановление изменений</source>
        <translation>Recover changes</translation>
    </message>
    <message>
        <source>Не удалось удалить файл восстановления %1.</source>
        <translation>The recovery file %1 could not be deleted.</translation>
    </message>
    <message>
        <source>Файл уже открыт в другом окне редактора: %1.
Изменения, сохранённые в одном окне, другое окно затрёт своими. Всё равно открыть его здесь?</source>
        <translation>The file is already open in another editor window: %1.
Changes saved in one window will be overwritten by the other. Open it here anyway?</translation>
    </message>
    <message>
        <source>Файл восстановления %1 повреждён; переименовать его не удалось.</source>
        <translation>The recovery file %1 is damaged; it could not be renamed.</translation>
    </message>
    <message>
        <source>Файл восстановления %1 повреждён. Он переименован в %2 и больше не предлагается.</source>
        <translation>The recovery file %1 is damaged. It was renamed to %2 and is no longer offered.</translation>
    </message>
    <message>
        <source>Галактика файла восстановления %1 не читается. Он переименован в %2 и больше не предлагается.</source>
        <translation>The galaxy of the recovery file %1 cannot be read. It was renamed to %2 and is no longer offered.</translation>
    </message>
    <message>
        <source>Удалить несохранённые изменения безвозвратно?</source>
        <translation>Delete the unsaved changes for good?</translation>
    </message>
    <message>
        <source>он записан прежней версией редактора</source>
        <translation>it was written by an earlier version of the editor</translation>
    </message>
    <message>
        <source>он больше любого файла восстановления</source>
        <translation>it is larger than any recovery file</translation>
    </message>
    <message>
        <source>%1: %2; переименовать его не удалось</source>
        <translation>%1: %2; it could not be renamed</translation>
    </message>
    <message>
        <source>%1: %2; переименован в %3</source>
        <translation>%1: %2; renamed to %3</translation>
    </message>
    <message>
        <source>Файлы восстановления не читаются и больше не предлагаются:
%1</source>
        <translation>These recovery files cannot be read and are no longer offered:
%1</translation>
    </message>
    <message>
        <source>Файлы восстановления записаны более новой версией редактора; откройте их в ней. Они оставлены как есть:
%1</source>
        <translation>These recovery files were written by a newer version of the editor; open them with it. They are left as they are:
%1</translation>
    </message>
</context>
<context>
    <name>orrelis::SectorObjectList</name>
    <message>
        <source>Врата</source>
        <translation>Gates</translation>
    </message>
    <message>
        <source>Солнца</source>
        <translation>Suns</translation>
    </message>
    <message>
        <source>Планеты</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>Астероиды</source>
        <translation>Asteroids</translation>
    </message>
    <message>
        <source>Станции</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Корабли</source>
        <translation>Ships</translation>
    </message>
    <message>
        <source>; у станции %1</source>
        <translation>; at station %1</translation>
    </message>
    <message>
        <source>; рядом с кораблём %1</source>
        <translation>; beside ship %1</translation>
    </message>
    <message>
        <source>; на борту корабля %1</source>
        <translation>; aboard ship %1</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormAbout</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Команда проекта orrelis-map</source>
        <translation>The orrelis-map project team</translation>
    </message>
    <message>
        <source>Сайт редактора:</source>
        <translation>Editor website:</translation>
    </message>
    <message>
        <source>Сайт игры:</source>
        <translation>Game website:</translation>
    </message>
    <message>
        <source>Лицензия:</source>
        <translation>Licence:</translation>
    </message>
    <message>
        <source>%1, свободная программа</source>
        <translation>%1, free software</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormAddShip</name>
    <message>
        <source>Выбор кораблей</source>
        <translation>Select Ships</translation>
    </message>
    <message>
        <source>Наименование корабля </source>
        <translation>Ship name </translation>
    </message>
    <message>
        <source>Добавлено кораблей: %1 из %2 — в секторе не больше %3 кораблей.</source>
        <translation>Ships added: %1 of %2 — a sector holds no more than %3 ships.</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormAddWare</name>
    <message>
        <source>Выбор товаров</source>
        <translation>Select Wares</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormAsteroid</name>
    <message>
        <source>Свойства астероида</source>
        <translation>Asteroid properties</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Ресурс</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Астероид (ID %1)</source>
        <translation>Asteroid (ID %1)</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormCheck</name>
    <message>
        <source>Проверка карты</source>
        <translation>Check Map</translation>
    </message>
    <message>
        <source>Двойной щелчок выбирает сектор на карте</source>
        <translation>Double-click to select the sector on the map</translation>
    </message>
    <message>
        <source>Проверить снова</source>
        <translation>Check Again</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Карту с этой ошибкой сохранить нельзя</source>
        <translation>The map cannot be saved with this error</translation>
    </message>
    <message>
        <source>Ошибок не найдено.</source>
        <translation>No problems found.</translation>
    </message>
    <message>
        <source>Найдено замечаний: %1</source>
        <translation>Problems found: %1</translation>
    </message>
    <message>
        <source>, из них не дают сохранить карту: %1</source>
        <translation>, of which prevent saving: %1</translation>
    </message>
    <message>
        <source>Карта не сохранена: исправьте ошибки, выделенные красным. </source>
        <translation>Map not saved: fix the errors shown in red. </translation>
    </message>
    <message>
        <source>Анализ</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Замечания анализа не мешают сохранению. Двойной щелчок выбирает сектор на карте</source>
        <translation>Analysis notes do not stop a save. A double click selects the sector on the map</translation>
    </message>
    <message>
        <source>Анализ: замечаний нет.</source>
        <translation>Analysis: no notes.</translation>
    </message>
    <message>
        <source>Анализ: замечаний %1.</source>
        <translation>Analysis: %1 notes.</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormCompare</name>
    <message>
        <source>Солнце</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Планета</source>
        <translation>Planet</translation>
    </message>
    <message>
        <source>Астероид</source>
        <translation>Asteroid</translation>
    </message>
    <message>
        <source>Станция</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Корабль</source>
        <translation>Ship</translation>
    </message>
    <message>
        <source>Товар</source>
        <translation>Ware</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Текст ворот</source>
        <translation>Gate text</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>%1 %2 — есть только в файле</source>
        <translation>%1 %2 — only in the file</translation>
    </message>
    <message>
        <source>%1 %2 — нет в файле</source>
        <translation>%1 %2 — not in the file</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 (в файле %3)</source>
        <translation>%1 %2 (%3 in the file)</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Открытая карта → файл</source>
        <translation>Open map → file</translation>
    </message>
    <message>
        <source>Взять из файла</source>
        <translation>Take from file</translation>
    </message>
    <message>
        <source>Сделать выбранный сектор таким, как в файле</source>
        <translation>Make the chosen sector what the file holds</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Файл: %1 (с текстами %2)</source>
        <translation>File: %1 (with the texts %2)</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Отличий нет</source>
        <translation>No differences</translation>
    </message>
    <message>
        <source>Настройки игры</source>
        <translation>Game settings</translation>
    </message>
    <message>
        <source>Другой порядок секторов в таблице</source>
        <translation>The sectors stand in another order in the table</translation>
    </message>
    <message>
        <source>Сектор %1,%2</source>
        <translation>Sector %1,%2</translation>
    </message>
    <message>
        <source>Сектор %1,%2: %3</source>
        <translation>Sector %1,%2: %3</translation>
    </message>
    <message>
        <source> — есть только в файле</source>
        <translation> — only in the file</translation>
    </message>
    <message>
        <source> — нет в файле</source>
        <translation> — not in the file</translation>
    </message>
    <message>
        <source>%1: «%2» → «%3»</source>
        <translation>%1: “%2” → “%3”</translation>
    </message>
    <message>
        <source>Взять сектор из файла</source>
        <translation>Take sector from file</translation>
    </message>
    <message>
        <source>В таблице секторов нет места: сектор %1,%2 не добавлен.</source>
        <translation>The sector table is full: sector %1,%2 was not added.</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormEconomy</name>
    <message>
        <source>Экономика</source>
        <translation>Economy</translation>
    </message>
    <message>
        <source>Товар</source>
        <translation>Ware</translation>
    </message>
    <message>
        <source>Производители</source>
        <translation>Producers</translation>
    </message>
    <message>
        <source>Потребители</source>
        <translation>Consumers</translation>
    </message>
    <message>
        <source>Секторы</source>
        <translation>Sectors</translation>
    </message>
    <message>
        <source>Выбор товара показывает его на карте (Вид → Товар)</source>
        <translation>Choosing a ware shows it on the map (View → Ware)</translation>
    </message>
    <message>
        <source>Двойной щелчок открывает сектор с выбранной станцией</source>
        <translation>A double click opens the sector with the station selected</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>Замечания: %1</source>
        <translation>Findings: %1</translation>
    </message>
    <message>
        <source>Производит</source>
        <translation>produces</translation>
    </message>
    <message>
        <source>Потребляет (ресурсы 1)</source>
        <translation>consumes (resources 1)</translation>
    </message>
    <message>
        <source>Потребляет (ресурсы 2)</source>
        <translation>consumes (resources 2)</translation>
    </message>
    <message>
        <source>%1: станция %2 — %3</source>
        <translation>%1: station %2 — %3</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormFind</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Секторы</source>
        <translation>Sectors</translation>
    </message>
    <message>
        <source>Станции</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Корабли</source>
        <translation>Ships</translation>
    </message>
    <message>
        <source>Планеты</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>Солнца</source>
        <translation>Suns</translation>
    </message>
    <message>
        <source>Астероиды</source>
        <translation>Asteroids</translation>
    </message>
    <message>
        <source>Товары</source>
        <translation>Wares</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Искать:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Часть названия сектора, станции, корабля, товара, либо клетка X,Y</source>
        <translation>Part of the name of a sector, station, ship or ware, or a cell X,Y</translation>
    </message>
    <message>
        <source>Всё</source>
        <translation>Everything</translation>
    </message>
    <message>
        <source>Что</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Сектор</source>
        <translation>Sector</translation>
    </message>
    <message>
        <source>Клетка</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>Станция и список</source>
        <translation>Station and list</translation>
    </message>
    <message>
        <source>Перейти</source>
        <translation>Go To</translation>
    </message>
    <message>
        <source>Показаны первые %1 из %2</source>
        <translation>Showing the first %1 of %2</translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation>Found: %1</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Станция %1 (%2): %3</source>
        <translation>Station %1 (%2): %3</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormHistory</name>
    <message>
        <source>Отменить: %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить: %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> (сохранено)</source>
        <translation> (saved)</translation>
    </message>
    <message>
        <source>Открытая карта</source>
        <translation>Opened map</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormKeys</name>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormPlanet</name>
    <message>
        <source>Свойства планеты</source>
        <translation>Planet properties</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Планета (ID %1)</source>
        <translation>Planet (ID %1)</translation>
    </message>
    <message>
        <source>Параметр = %1</source>
        <translation>Parameter = %1</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormSector</name>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Солнце</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Планету</source>
        <translation>Planet</translation>
    </message>
    <message>
        <source>Астероид</source>
        <translation>Asteroid</translation>
    </message>
    <message>
        <source>Станцию</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Корабль</source>
        <translation>Ship</translation>
    </message>
    <message>
        <source>Удалить объект</source>
        <translation>Delete Object</translation>
    </message>
    <message>
        <source>Удалить все</source>
        <translation>Delete All</translation>
    </message>
    <message>
        <source>Отменить все изменения</source>
        <translation>Revert All Changes</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Повернуть карту</source>
        <translation>Rotate Map</translation>
    </message>
    <message>
        <source>Изменить отображаемую плоскость</source>
        <translation>Change the plane shown</translation>
    </message>
    <message>
        <source>Отцентрировать</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Добавить солнце</source>
        <translation>Add Sun</translation>
    </message>
    <message>
        <source>Добавить планету</source>
        <translation>Add Planet</translation>
    </message>
    <message>
        <source>Добавить астероид</source>
        <translation>Add Asteroid</translation>
    </message>
    <message>
        <source>Добавить станцию</source>
        <translation>Add Station</translation>
    </message>
    <message>
        <source>Добавить корабль</source>
        <translation>Add Ship</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Свойства объекта</source>
        <translation>Object Properties</translation>
    </message>
    <message>
        <source>Планета</source>
        <translation>Planet</translation>
    </message>
    <message>
        <source>Станция</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Удалить объект (Del)</source>
        <translation>Delete object (Del)</translation>
    </message>
    <message>
        <source>Повернуть</source>
        <translation>Switch Plane</translation>
    </message>
    <message>
        <source>Повернуть карту (Ins)</source>
        <translation>Switch between the X-Y and X-Z planes (Ins)</translation>
    </message>
    <message>
        <source>Центр</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Отцентрировать карту</source>
        <translation>Center the map</translation>
    </message>
    <message>
        <source>Увеличить масштаб (Page Up)</source>
        <translation>Zoom in (Page Up)</translation>
    </message>
    <message>
        <source>Уменьшить масштаб (Page Down)</source>
        <translation>Zoom out (Page Down)</translation>
    </message>
    <message>
        <source>&amp;Сектор</source>
        <translation>&amp;Sector</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Добавить объект...</source>
        <translation>Add Object</translation>
    </message>
    <message>
        <source>Добавить новый объект</source>
        <translation>Add a new object</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Редактирование сектора - </source>
        <translation>Sector Editor - </translation>
    </message>
    <message>
        <source>перемещение объекта</source>
        <translation>Move object</translation>
    </message>
    <message>
        <source>изменение объекта</source>
        <translation>Edit object</translation>
    </message>
    <message>
        <source>создание солнца</source>
        <translation>Add sun</translation>
    </message>
    <message>
        <source>создание планеты</source>
        <translation>Add planet</translation>
    </message>
    <message>
        <source>создание астероида</source>
        <translation>Add asteroid</translation>
    </message>
    <message>
        <source>создание станции</source>
        <translation>Add station</translation>
    </message>
    <message>
        <source>создание корабля</source>
        <translation>Add ship</translation>
    </message>
    <message>
        <source>удаление объекта</source>
        <translation>Delete object</translation>
    </message>
    <message>
        <source>удаление всех объектов</source>
        <translation>Delete all objects</translation>
    </message>
    <message>
        <source>свойства сектора</source>
        <translation>Sector properties</translation>
    </message>
    <message>
        <source>Отменить: %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Повторить: %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить объекты</source>
        <translation>Paste Objects</translation>
    </message>
    <message>
        <source>Дублировать</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Удалить выбранные</source>
        <translation>Delete Selected</translation>
    </message>
    <message>
        <source>Выбрано объектов: %1</source>
        <translation>Objects selected: %1</translation>
    </message>
    <message>
        <source>перемещение объектов</source>
        <translation>Move objects</translation>
    </message>
    <message>
        <source>Удалить выбранные объекты (%1)?</source>
        <translation>Delete the selected objects (%1)?</translation>
    </message>
    <message>
        <source>удаление объектов</source>
        <translation>Delete objects</translation>
    </message>
    <message>
        <source>вставка объектов</source>
        <translation>Paste objects</translation>
    </message>
    <message>
        <source>дублирование объектов</source>
        <translation>Duplicate objects</translation>
    </message>
    <message>
        <source>солнц</source>
        <translation>suns</translation>
    </message>
    <message>
        <source>планет</source>
        <translation>planets</translation>
    </message>
    <message>
        <source>астероидов</source>
        <translation>asteroids</translation>
    </message>
    <message>
        <source>станций</source>
        <translation>stations</translation>
    </message>
    <message>
        <source>кораблей</source>
        <translation>ships</translation>
    </message>
    <message>
        <source>товаров</source>
        <translation>wares</translation>
    </message>
    <message>
        <source>Объекты не вставлены: в секторе не может быть больше %1 %2.</source>
        <translation>Objects not pasted: a sector can hold no more than %1 %2.</translation>
    </message>
    <message>
        <source>Показать всё</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>Показать все объекты сектора (Home)</source>
        <translation>Show every object of the sector (Home)</translation>
    </message>
    <message>
        <source>Показывать весь сектор при открытии</source>
        <translation>Show the Whole Sector on Opening</translation>
    </message>
    <message>
        <source>Изменение сектора</source>
        <translation>Edit sector</translation>
    </message>
    <message>
        <source>Объекты не вставлены: текст в буфере обмена — не объекты сектора (%1).</source>
        <translation>Objects not pasted: the text on the clipboard is not sector objects (%1).</translation>
    </message>
    <message>
        <source>Список объектов</source>
        <translation>Object List</translation>
    </message>
    <message>
        <source>Список всех объектов сектора рядом с картой</source>
        <translation>A list of every object of the sector beside the map</translation>
    </message>
    <message>
        <source>Нельзя добавить: в секторе не может быть больше %1 %2.</source>
        <translation>Cannot add: a sector can hold no more than %1 %2.</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormSectorP</name>
    <message>
        <source>Свойства сектора</source>
        <translation>Sector properties</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Стартовый сектор</source>
        <translation>Start sector</translation>
    </message>
    <message>
        <source>Отображать на галакт. карте</source>
        <translation>Show on galaxy map</translation>
    </message>
    <message>
        <source>Фон</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ворота в</source>
        <translation>Gate text</translation>
    </message>
    <message>
        <source>№ муз. трека</source>
        <translation>Music track</translation>
    </message>
    <message>
        <source>Сектор - </source>
        <translation>Sector - </translation>
    </message>
    <message>
        <source>Отображать сектор на галактической карте. Файл данных этот признак не хранит (его использует только экспорт сцены &quot;00749.bod&quot;), поэтому при следующем открытии файла флажок снова установлен.</source>
        <translation>Show the sector on the galaxy map. The data file does not store this flag (only the scene export &quot;00749.bod&quot; uses it), so the box is ticked again when the file is next opened.</translation>
    </message>
    <message>
        <source>(в файле не хранится)</source>
        <translation>(not kept in the file)</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormShip</name>
    <message>
        <source>Свойства корабля</source>
        <translation>Ship properties</translation>
    </message>
    <message>
        <source>Раса</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Корабль</source>
        <translation>Ship</translation>
    </message>
    <message>
        <source>Владелец</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Выбрать корабли</source>
        <translation>Select Ships</translation>
    </message>
    <message>
        <source>Общие  </source>
        <translation>General  </translation>
    </message>
    <message>
        <source>Корабли на борту  </source>
        <translation>Ships on Board  </translation>
    </message>
    <message>
        <source>Корабли в космосе  </source>
        <translation>Escort in Space  </translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Корабль (ID %1) - </source>
        <translation>Ship (ID %1) - </translation>
    </message>
</context>
<context>
    <name>orrelis::TFormStart</name>
    <message>
        <source>Настройки игры</source>
        <translation>Game Settings</translation>
    </message>
    <message>
        <source>Режим отладки</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>Паранидские имена слитно</source>
        <translation>Paranid names run together</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Стартовый сектор</source>
        <translation>Start sector</translation>
    </message>
    <message>
        <source>Стартовый корабль</source>
        <translation>Start ship</translation>
    </message>
    <message>
        <source>Тип щитов</source>
        <translation>Shield type</translation>
    </message>
    <message>
        <source>Количество щитов</source>
        <translation>Shield count</translation>
    </message>
    <message>
        <source>Тип оружия</source>
        <translation>Weapon type</translation>
    </message>
    <message>
        <source>Расстояние от ворот до центра сектора</source>
        <translation>Distance from gates to sector center</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormStation</name>
    <message>
        <source>Свойства станции</source>
        <translation>Station properties</translation>
    </message>
    <message>
        <source>Раса</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Станция</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Корабли</source>
        <translation>Ships</translation>
    </message>
    <message>
        <source>Товары</source>
        <translation>Wares</translation>
    </message>
    <message>
        <source>Выбрать корабли</source>
        <translation>Select Ships</translation>
    </message>
    <message>
        <source>Выбрать продукцию</source>
        <translation>Select Products</translation>
    </message>
    <message>
        <source>Выбрать первичные ресурсы</source>
        <translation>Select Primary Resources</translation>
    </message>
    <message>
        <source>Выбрать вторичные ресурсы</source>
        <translation>Select Secondary Resources</translation>
    </message>
    <message>
        <source>Общие  </source>
        <translation>General  </translation>
    </message>
    <message>
        <source>Корабли  </source>
        <translation>Ships  </translation>
    </message>
    <message>
        <source>Продукция  </source>
        <translation>Products  </translation>
    </message>
    <message>
        <source>Ресурсы 1  </source>
        <translation>Resources 1  </translation>
    </message>
    <message>
        <source>Ресурсы 2  </source>
        <translation>Resources 2  </translation>
    </message>
    <message>
        <source>Станция (ID %1) - </source>
        <translation>Station (ID %1) - </translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить выбранный товар (Del)</source>
        <translation>Remove the selected ware (Del)</translation>
    </message>
    <message>
        <source>Заменить корабли станции кораблями по умолчанию из каталога станций</source>
        <translation>Replace the station&apos;s ships with the station catalogue&apos;s default ships</translation>
    </message>
    <message>
        <source>Заменить товары станции товарами по умолчанию из каталога станций</source>
        <translation>Replace the station&apos;s wares with the station catalogue&apos;s default wares</translation>
    </message>
    <message>
        <source>неизвестный товар</source>
        <translation>unknown ware</translation>
    </message>
</context>
<context>
    <name>orrelis::TFormSun</name>
    <message>
        <source>Свойства солнца</source>
        <translation>Sun properties</translation>
    </message>
    <message>
        <source>Двойной щелчок — выбор цвета</source>
        <translation>Double-click to choose the colour</translation>
    </message>
    <message>
        <source>Солнце (ID %1)</source>
        <translation>Sun (ID %1)</translation>
    </message>
</context>
<context>
    <name>orrelis::TMainForm</name>
    <message>
        <source>&amp;Загрузить</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Загрузить карту из файла (Ctrl + O)</source>
        <translation>Open a map from a file (Ctrl+O)</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить карту (Ctrl + S)</source>
        <translation>Save the map (Ctrl+S)</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>Сохранить карту в файл</source>
        <translation>Save the map to another file</translation>
    </message>
    <message>
        <source>Сформировать 00749.bod</source>
        <translation>Export 00749.bod</translation>
    </message>
    <message>
        <source>Сжать данные</source>
        <translation>Compact Data</translation>
    </message>
    <message>
        <source>Настройки игры</source>
        <translation>Game Settings</translation>
    </message>
    <message>
        <source>Общие настройки игры</source>
        <translation>General game settings</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Создать новый сектор (Ins)</source>
        <translation>Create a new sector (Ins)</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Вырезать сектор (Shift + Del)</source>
        <translation>Cut the sector (Shift+Del)</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Копировать сектор (Ctrl + Ins)</source>
        <translation>Copy the sector (Ctrl+Ins)</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Вставить сектор (Shift + Ins)</source>
        <translation>Paste the sector (Shift+Ins)</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить сектор (Del)</source>
        <translation>Delete the sector (Del)</translation>
    </message>
    <message>
        <source>Редактировать</source>
        <translation>Edit Sector</translation>
    </message>
    <message>
        <source>Редактирование сектора (Enter)</source>
        <translation>Edit the sector (Enter)</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Свойства сектора (I)</source>
        <translation>Sector properties (I)</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About…</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Переключение ворот</source>
        <translation>Toggle gate</translation>
    </message>
    <message>
        <source>Карта изменена. Сохранить изменения?</source>
        <translation>The map has changed. Save the changes?</translation>
    </message>
    <message>
        <source>Не найден файл ресурсов: </source>
        <translation>Data file not found: </translation>
    </message>
    <message>
        <source>Сжатие данных</source>
        <translation>Compact data</translation>
    </message>
    <message>
        <source>В галактике уже 200 секторов: новый сектор не помещается.</source>
        <translation>The galaxy already has 200 sectors: there is no room for a new one.</translation>
    </message>
    <message>
        <source>Создание сектора</source>
        <translation>New sector</translation>
    </message>
    <message>
        <source>В галактике уже 200 секторов: сектор не помещается.</source>
        <translation>The galaxy already has 200 sectors: there is no room for this one.</translation>
    </message>
    <message>
        <source>Вставка сектора</source>
        <translation>Paste sector</translation>
    </message>
    <message>
        <source>Удаление сектора</source>
        <translation>Delete sector</translation>
    </message>
    <message>
        <source>Свойства сектора</source>
        <translation>Sector properties</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Отменить (Ctrl + Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Повторить (Ctrl + Y)</source>
        <translation>Redo (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Проверка карты</source>
        <translation>Check Map</translation>
    </message>
    <message>
        <source>Проверить карту на ошибки (F7)</source>
        <translation>Check the map for errors (F7)</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>История изменений (Ctrl + H)</source>
        <translation>History of changes (Ctrl + H)</translation>
    </message>
    <message>
        <source>Файл записан: %1</source>
        <translation>File written: %1</translation>
    </message>
    <message>
        <source>Папка игры...</source>
        <translation>Game Folder...</translation>
    </message>
    <message>
        <source>Папка с файлами игры: 44001.txt, Stations.dat, Space и 00749.bod</source>
        <translation>The folder of the game&apos;s files: 44001.txt, Stations.dat, Space and 00749.bod</translation>
    </message>
    <message>
        <source>Папка игры</source>
        <translation>Game Folder</translation>
    </message>
    <message>
        <source>Папка игры: %1</source>
        <translation>Game folder: %1</translation>
    </message>
    <message>
        <source>Маршрут до...</source>
        <translation>Route To…</translation>
    </message>
    <message>
        <source>Проложить маршрут до сектора, который вы выберете щелчком (Shift + щелчок)</source>
        <translation>Find a route to the sector you click next (Shift + click)</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Новая пустая галактика (Ctrl + N)</source>
        <translation>A new empty galaxy (Ctrl+N)</translation>
    </message>
    <message>
        <source>Последние файлы</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>Файл не найден и убран из списка последних файлов: </source>
        <translation>The file is not there and was taken off the list of recent files: </translation>
    </message>
    <message>
        <source>Сравнить с…</source>
        <translation>Compare with…</translation>
    </message>
    <message>
        <source>Найти...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>Найти сектор или объект (Ctrl + F)</source>
        <translation>Find a sector or an object (Ctrl + F)</translation>
    </message>
    <message>
        <source>Сравнить карту с другим файлом ресурсов</source>
        <translation>Compare the map with another resource file</translation>
    </message>
    <message>
        <source>

Есть резервная копия %1. Открыть её?</source>
        <translation>

There is a backup, %1. Open it?</translation>
    </message>
    <message>
        <source>Сжатие данных: координаты обнулены у кораблей на борту: %1, освобождено байт: %2</source>
        <translation>Compact data: coordinates cleared for ships aboard: %1, bytes freed: %2</translation>
    </message>
    <message>
        <source>Отличия от файла сравнения</source>
        <translation>Differences from the compared file</translation>
    </message>
    <message>
        <source>Обводить на карте секторы, которые отличаются от файла в окне сравнения</source>
        <translation>Outline on the map the sectors that differ from the file of the compare window</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Клавиши карты и редактора сектора</source>
        <translation>Keys of the map and the sector editor</translation>
    </message>
</context>
<context>
    <name>orrelis::TMapViews</name>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Расы</source>
        <translation>Races</translation>
    </message>
    <message>
        <source>Переходы от стартового сектора</source>
        <translation>Jumps from the Start Sector</translation>
    </message>
    <message>
        <source>Товар...</source>
        <translation>Ware…</translation>
    </message>
    <message>
        <source>Экономика...</source>
        <translation>Economy…</translation>
    </message>
    <message>
        <source>нет маршрута</source>
        <translation>no route</translation>
    </message>
    <message>
        <source>производят</source>
        <translation>produce</translation>
    </message>
    <message>
        <source>потребляют</source>
        <translation>consume</translation>
    </message>
    <message>
        <source>оба</source>
        <translation>both</translation>
    </message>
    <message>
        <source>товар не выбран</source>
        <translation>no ware chosen</translation>
    </message>
    <message>
        <source>Маршрута нет</source>
        <translation>No route</translation>
    </message>
    <message>
        <source>Маршрут: %1 переходов</source>
        <translation>Route: %1 jumps</translation>
    </message>
    <message>
        <source>Выберите сектор, к которому проложить маршрут</source>
        <translation>Click the sector to find a route to</translation>
    </message>
    <message>
        <source>Закрытие ворот отрезает от стартового сектора секторов: %1</source>
        <translation>Closing the gate cuts sectors off from the start sector: %1</translation>
    </message>
</context>
<context>
    <name>orrelis::TObjectDialog</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Координата Х</source>
        <translation>X coordinate</translation>
    </message>
    <message>
        <source>Координата Y</source>
        <translation>Y coordinate</translation>
    </message>
    <message>
        <source>Координата Z</source>
        <translation>Z coordinate</translation>
    </message>
</context>
</TS>
