#!/usr/bin/env python3
"""Writes the project's own sample reference files data/44001.txt and data/Stations.dat.

Both are made up for the editor: Russian texts for every slot that a window shows and a short station
catalogue for the eight races. 44001.txt is Windows-1251 with CR LF line ends, as the editor expects.
Run from the repository root: tools/make_sample_texts.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent

RACES = ["Аргон", "Борон", "Сплит", "Паранид", "Теладий", "Ксенон", "Пираты", "Гонеры", "Виртаны"]

PLANETS = ["Землеподобная", "Пустынная", "Ледяная", "Океаническая", "Вулканическая", "Газовый гигант",
           "Кольцевой гигант", "Каменистая", "Болотная", "Лавовая", "Кристаллическая", "Мёртвая",
           "Туманная"]

# Ware numbers of the fixed ware catalogue, with names by what each class holds.
WARES = {
    61: "Импульсный лазер", 62: "Ионный излучатель", 63: "Плазменная пушка", 64: "Фотонный лазер",
    65: "Осколочная пушка", 66: "Ускоритель частиц", 67: "Гравитонный излучатель", 68: "Фазовый лазер",
    69: "Тяжёлый плазменный излучатель",
    71: "Щит 1 МДж", 72: "Щит 5 МДж", 73: "Щит 25 МДж", 74: "Щит 125 МДж",
    81: "Ракета «Оса»", 82: "Ракета «Шершень»", 83: "Ракета «Молот»", 84: "Ракета «Комар»",
    85: "Ракета «Гроза»", 92: "Торпеда «Титан»", 93: "Мина «Ёж»",
    1: "Энергетические элементы",
    14: "Зерно", 15: "Мясо", 24: "Водоросли", 25: "Рыба", 34: "Фрукты", 35: "Грибы", 44: "Специи",
    45: "Сыр", 54: "Хлеб", 55: "Консервы", 56: "Напитки",
    17: "Лекарства", 18: "Одежда", 19: "Инструменты", 27: "Ткани", 28: "Пластик", 37: "Стекло",
    38: "Керамика", 47: "Книги", 48: "Удобрения", 57: "Мебель", 58: "Посуда",
    2: "Руда", 3: "Кремний",
    4: "Микросхемы", 5: "Кристаллы", 6: "Сталь", 7: "Сплавы", 8: "Топливо", 39: "Навигационный модуль",
    188: "Сканер дальнего действия", 189: "Торговый модуль", 191: "Стыковочный компьютер",
    192: "Двигатель форсажа", 193: "Прыжковый привод", 9: "Провизия", 75: "Ремонтный дроид",
    76: "Грузовой расширитель", 77: "Спутник связи", 78: "Навигационный буй", 51: "Медикаменты",
    13: "Вода", 46: "Кислород", 41: "Азот", 21: "Водород", 0: "Пустой контейнер", 42: "Реактор",
    31: "Антенны", 26: "Корпусные плиты", 16: "Электроника", 10: "Бортовой журнал", 20: "Оптика",
    30: "Датчики", 40: "Манипуляторы", 50: "Кабели", 179: "Сигнальный маяк", 199: "Чёрный ящик",
    190: "Аварийный передатчик", 197: "Спасательная капсула", 198: "Генератор поля",
    194: "Зонд", 195: "Метеозонд", 196: "Буксирный луч",
}

CLASS_NAMES = {0: "TL", 1: "TS", 2: "M0", 3: "M1", 4: "M2", 5: "M3", 6: "M4", 7: "M5"}
CLASS_WORDS = {0: "Строитель", 1: "Транспорт", 2: "Линкор", 3: "Авианосец", 4: "Эсминец",
               5: "Истребитель", 6: "Перехватчик", 7: "Разведчик"}
SHIP_CODES = {1: [0, 1, 3, 4, 5, 6, 7], 2: [0, 1, 3, 4, 5, 6, 7], 3: [0, 1, 3, 4, 5, 6, 7],
              4: [0, 1, 3, 4, 5, 6, 7], 5: [0, 1, 3, 4, 5, 6, 7], 6: [0, 1, 2, 3, 4, 5, 6, 7],
              7: [5, 6, 7], 9: [5]}
# A station of any race 1..9 gets docked ships of the classes TS, M3, M4 and M5 (its default ships and the
# ship picker), named by its race, also where the race's own ship type list does not offer them.
DOCKED_CLASSES = [1, 5, 6, 7]

STATIONS = {201: "Электростанция", 202: "Фабрика", 203: "Шахта", 204: "Торговая станция", 210: "Верфь",
            318: "Штаб-квартира аргонов", 328: "Штаб-квартира боронов", 338: "Штаб-квартира сплитов",
            348: "Штаб-квартира паранидов", 358: "Штаб-квартира теладиев", 368: "Улей ксенонов"}

COLUMN_WORDS = ["Гавань", "Застава", "Долина", "Пристань", "Кольцо", "Пустошь", "Предел", "Рубеж", "Звезда",
                "Гряда", "Крепость", "Бездна", "Равнина", "Купол", "Сад", "Мост", "Берег", "Колыбель",
                "Обитель", "Сердце"]
ROW_WORDS = ["Ветров", "Теней", "Света", "Бурь", "Надежды", "Песков", "Льда", "Огня", "Тишины", "Пламени"]
DESCRIPTIONS = ["Спокойный сектор с оживлённой торговлей.",
                "Здесь часто видят пиратов: летайте с охраной.",
                "Богатые рудой астероидные поля привлекают шахтёров.",
                "Сектор на краю изученного космоса, станций мало.",
                "Туманность мешает работе сканеров дальнего действия.",
                "Здесь сходятся торговые пути нескольких рас.",
                "Старые обломки напоминают о давней битве."]


def text_lines():
    lines = ["/ Тексты редактора карты вселенной Orrelis (образец проекта).",
             "/ Строка: номер текста, пробел и текст в двойных кавычках.",
             "",
             '715 "Сектор"',
             '839 "Ворота"',
             '884 "Солнце"',
             '885 "Карта вселенной"',
             '824 "Астероид"',
             '701 "Верхние"',
             '702 "Нижние"',
             '703 "Левые"',
             '704 "Правые"',
             "/ Расы",
             '750 "Без расы"']
    lines += [f'{750 + r}  "{RACES[r - 1]}"' for r in range(1, 10)]
    lines.append(f'809  "{RACES[8]}"')
    lines.append("/ Виды планет")
    lines += [f'{770 + k} "{name}"' for k, name in enumerate(PLANETS)]
    lines.append("/ Товары")
    lines += [f'{2000 + 10 * n + 3} "{WARES[n]}"' for n in sorted(WARES)]
    lines.append("/ Корабли")
    for race in range(1, 10):
        codes = SHIP_CODES.get(race, [])
        codes = codes + [c for c in DOCKED_CLASSES if c not in codes and not (race == 7 and c == 1)]
        for code in codes:
            word = CLASS_WORDS[code]
            lines.append(f'{2000 + 10 * (10 * race + code)} "{word} {CLASS_NAMES[code]} ({RACES[race - 1]})"')
    # The transport that race 7 flies on the hull of another race, named by that race.
    for hull in range(1, 7):
        lines.append(f'{2000 + 10 * (10 * hull + 9)} "Пиратский транспорт ({RACES[hull - 1]})"')
    lines.append(f'{2000 + 10 * 79} "Пиратский транспорт"')
    lines.append(f'637 "Истребитель M3 ({RACES[8]})"')
    lines.append("/ Станции")
    lines += [f'{2000 + 10 * (t - 200) + 1} "{name}"' for t, name in sorted(STATIONS.items())]
    lines.append("/ Сектора: ворота, названия, описания")
    for base, kind in ((1010101, "gate"), (1020101, "name"), (1030101, "description")):
        for row in range(10):
            for column in range(20):
                name = f"{COLUMN_WORDS[column]} {ROW_WORDS[row]}"
                if kind == "gate":
                    text = f"сектор {name}"
                elif kind == "name":
                    text = name
                else:
                    text = f"{name}. {DESCRIPTIONS[(row * 3 + column) % len(DESCRIPTIONS)]}"
                lines.append(f'{base + row * 100 + column}  "{text}"')
    lines.append("/ Конец файла")
    return lines


# Default wares (ware numbers) and ships per station type: (class, call kind, TS, M3, M4, M5, products,
# primary resources, secondary resources).
COMMON_TYPES = {
    201: (1, 5, 1, 0, 1, 0, [1], [2], [13]),
    202: (2, 5, 2, 1, 0, 1, [16, 4], [6, 5], [1]),
    203: (3, 6, 1, 0, 0, 1, [2, 3], [1], []),
    204: (4, 6, 3, 1, 1, 0, [14, 17, 18], [9], [1, 13]),
    210: (10, 5, 1, 2, 2, 1, [61, 71, 81], [6, 7, 4], [1, 16]),
}
DECIDING = (8, 6, 1, 2, 2, 2, [61, 62, 72], [1, 6], [9, 51])
SECTIONS = ["argon", "boron", "split", "paranid", "teladi", "xenon", "pirates", "goner"]


def catalogue_line(station_type, values):
    station_class, call_kind, ts, m3, m4, m5, products, res1, res2 = values
    lists = [",".join(str(w + 200) for w in wares) for wares in (products, res1, res2)]
    return f"{station_type} | {station_class} | {call_kind} | {ts} | {m3} | {m4} | {m5} | " + " | ".join(lists)


def catalogue_lines():
    lines = ["// Станции по расам: образец проекта для редактора карты Orrelis.",
             "// Поля: тип|класс|вызов|TS|M3|M4|M5|продукция|ресурсы 1|ресурсы 2",
             "// Товары записаны как номер товара + 200; пробелы не важны.",
             ""]
    for race, section in enumerate(SECTIONS, start=1):
        lines.append(f"[{section}]")
        for station_type, values in COMMON_TYPES.items():
            lines.append(catalogue_line(station_type, values))
        if race <= 6:
            lines.append(catalogue_line(308 + 10 * race, DECIDING))
        lines.append("")
    return lines


def main():
    texts = "\r\n".join(text_lines()) + "\r\n"
    (ROOT / "data" / "44001.txt").write_bytes(texts.encode("cp1251"))
    catalogue = "\r\n".join(catalogue_lines()) + "\r\n"
    (ROOT / "data" / "Stations.dat").write_bytes(catalogue.encode("cp1251"))


if __name__ == "__main__":
    main()
