<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BackgroundRun</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Сравнение стратегий</source>
        <translation>Strategy comparison</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Идеальное ускорение</source>
        <translation>Ideal speedup</translation>
    </message>
    <message>
        <source>Граница критического пути</source>
        <translation>Critical path bound</translation>
    </message>
    <message>
        <source>Не смоделировано</source>
        <translation>Not modelled</translation>
    </message>
    <message>
        <source>Наименьшее общее время решения</source>
        <translation>Least total solution time</translation>
    </message>
    <message>
        <source>Кривые стратегий по числу процессоров; наведите указатель на число процессоров, чтобы увидеть значения</source>
        <translation>Strategy curves by number of processors; point at a number of processors to see the values</translation>
    </message>
    <message>
        <source>Стратегии на заданной конфигурации</source>
        <translation>Strategies on the given configuration</translation>
    </message>
    <message>
        <source>Время решения</source>
        <translation>Solution time</translation>
    </message>
    <message>
        <source>Ускорение</source>
        <translation>Speedup</translation>
    </message>
    <message>
        <source>Эффективность</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>как задано (не больше числа процессоров)</source>
        <translation>as given (no more than the processors)</translation>
    </message>
    <message>
        <source>по числу процессоров</source>
        <translation>as many as the processors</translation>
    </message>
    <message>
        <source>%1 (процессоров %2 , шин %3) : %4</source>
        <translation>%1 (processors %2 , buses %3) : %4</translation>
    </message>
    <message>
        <source>Ход сравнения</source>
        <translation>Comparison progress</translation>
    </message>
    <message>
        <source>Моделирование : %v из %m</source>
        <translation>Modelling : %v of %m</translation>
    </message>
    <message>
        <source>Количество процессоров</source>
        <translation>Number of processors</translation>
    </message>
    <message>
        <source>Процессоров</source>
        <translation>Processors</translation>
    </message>
    <message>
        <source>Количество шин, не больше числа процессоров</source>
        <translation>Number of buses, no more than the processors</translation>
    </message>
    <message>
        <source>Шин</source>
        <translation>Buses</translation>
    </message>
    <message>
        <source>Шины на кривых по числу процессоров 1..</source>
        <translation>Buses on the curves by processors 1..</translation>
    </message>
    <message>
        <source>Шины на графике</source>
        <translation>Buses on the chart</translation>
    </message>
    <message>
        <source>Процессоров :</source>
        <translation>Processors :</translation>
    </message>
    <message>
        <source>Шин :</source>
        <translation>Buses :</translation>
    </message>
    <message>
        <source>Шины на графике :</source>
        <translation>Buses on the chart :</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Сравнить стратегии заново, прочитав файлы задач</source>
        <translation>Compare the strategies again, reading the task files anew</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Стратегия назначения</source>
        <translation>Assignment strategy</translation>
    </message>
    <message>
        <source>Общее время
решения</source>
        <translation>Total solution
time</translation>
    </message>
    <message>
        <source>Загрузка
процессоров , %</source>
        <translation>Processor
load , %</translation>
    </message>
    <message>
        <source>Загрузка
шин , %</source>
        <translation>Bus
load , %</translation>
    </message>
    <message>
        <source>Лучшая</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Наиболее быстро решает стратегия</source>
        <translation>Fastest strategy</translation>
    </message>
    <message>
        <source>Общее время решения</source>
        <translation>Total solution time</translation>
    </message>
    <message>
        <source>на одном процессоре за</source>
        <translation>on one processor in</translation>
    </message>
    <message>
        <source>при &quot;неограниченных&quot; аппаратных ресурсах</source>
        <translation>with &quot;unlimited&quot; hardware</translation>
    </message>
    <message>
        <source>Предельное ускорение</source>
        <translation>Speedup bound</translation>
    </message>
    <message>
        <source>Наиболее быстро решает стратегия :</source>
        <translation>Fastest strategy :</translation>
    </message>
    <message>
        <source>Общее время решения :</source>
        <translation>Total solution time :</translation>
    </message>
    <message>
        <source>Данный набор задач может быть решен</source>
        <translation>This task set can be solved</translation>
    </message>
    <message>
        <source>на одном процессоре за :</source>
        <translation>on one processor in :</translation>
    </message>
    <message>
        <source>при &quot;неограниченных&quot; аппаратных ресурсах :</source>
        <translation>with &quot;unlimited&quot; hardware :</translation>
    </message>
    <message>
        <source>Предельное ускорение :</source>
        <translation>Speedup bound :</translation>
    </message>
    <message>
        <source>Кривая :</source>
        <translation>Curve :</translation>
    </message>
    <message>
        <source>Набор задач</source>
        <translation>Task set</translation>
    </message>
    <message>
        <source>Набор задач :</source>
        <translation>Task set :</translation>
    </message>
    <message>
        <source>Процессоров (шин : %1 , не больше числа процессоров)</source>
        <translation>Processors (buses : %1 , no more than the processors)</translation>
    </message>
    <message>
        <source>Процессоров (шин : по числу процессоров)</source>
        <translation>Processors (buses : as many as the processors)</translation>
    </message>
    <message>
        <source>Время решения ,</source>
        <translation>Solution time ,</translation>
    </message>
    <message>
        <source>Процессоров : %1 , шин : %2</source>
        <translation>Processors : %1 , buses : %2</translation>
    </message>
</context>
<context>
    <name>CoursePackWindow</name>
    <message>
        <source>Задания для группы</source>
        <translation>Variants for a class</translation>
    </message>
    <message>
        <source>CSV: заголовок, затем id и имя в строке</source>
        <translation>CSV: a header, then an id and a name a line</translation>
    </message>
    <message>
        <source>Обзор…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Новая папка комплекта</source>
        <translation>A new folder for the pack</translation>
    </message>
    <message>
        <source>Переписать файлы комплекта в существующей папке</source>
        <translation>Rewrite the pack&apos;s files in an existing folder</translation>
    </message>
    <message>
        <source>Список группы:</source>
        <translation>Class list:</translation>
    </message>
    <message>
        <source>Зерно:</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>Семейство графов:</source>
        <translation>Graph family:</translation>
    </message>
    <message>
        <source>Узлов:</source>
        <translation>Nodes:</translation>
    </message>
    <message>
        <source>Процессоров:</source>
        <translation>Processors:</translation>
    </message>
    <message>
        <source>Шин:</source>
        <translation>Buses:</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Каждому студенту — свой вариант: граф, система и стратегия из зерна и его id. Лист задания, шаблон ответа, ответы, квиз для Moodle и ведомость.</source>
        <translation>Every student gets a variant of their own: a graph, a system and a strategy from the seed and their id. A task sheet, an answer template, the answers, a quiz for Moodle and the grades table.</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Укажите папку комплекта</source>
        <translation>Name the pack&apos;s folder</translation>
    </message>
    <message>
        <source>Список группы</source>
        <translation>Class list</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV tables (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Папка комплекта</source>
        <translation>The pack&apos;s folder</translation>
    </message>
</context>
<context>
    <name>GenerateDialog</name>
    <message>
        <source>Создать граф</source>
        <translation>Make a graph</translation>
    </message>
    <message>
        <source>Цепочка</source>
        <translation>Chain</translation>
    </message>
    <message>
        <source>Ветвление и слияние</source>
        <translation>Fork and join</translation>
    </message>
    <message>
        <source>Сходящееся дерево</source>
        <translation>In-tree</translation>
    </message>
    <message>
        <source>Расходящееся дерево</source>
        <translation>Out-tree</translation>
    </message>
    <message>
        <source>Исключение Гаусса</source>
        <translation>Gaussian elimination</translation>
    </message>
    <message>
        <source>Быстрое преобразование Фурье</source>
        <translation>Fast Fourier transform</translation>
    </message>
    <message>
        <source>Случайный ярусный</source>
        <translation>Random layered</translation>
    </message>
    <message>
        <source>Семейство графов</source>
        <translation>Graph family</translation>
    </message>
    <message>
        <source>Семейство графов:</source>
        <translation>Graph family:</translation>
    </message>
    <message>
        <source>от</source>
        <translation>from</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Времена узлов:</source>
        <translation>Node times:</translation>
    </message>
    <message>
        <source>Наименьшее время узла</source>
        <translation>Least node time</translation>
    </message>
    <message>
        <source>Наибольшее время узла</source>
        <translation>Greatest node time</translation>
    </message>
    <message>
        <source>Объёмы дуг:</source>
        <translation>Arc volumes:</translation>
    </message>
    <message>
        <source>Наименьший объём дуги</source>
        <translation>Least arc volume</translation>
    </message>
    <message>
        <source>Наибольший объём дуги</source>
        <translation>Greatest arc volume</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Объёмы дуг из отношения времени передачи к времени узла</source>
        <translation>Arc volumes from the ratio of transfer time to node time</translation>
    </message>
    <message>
        <source>Отношение передач к вычислениям</source>
        <translation>Communication to computation ratio</translation>
    </message>
    <message>
        <source>Отношение передач к вычислениям:</source>
        <translation>Communication to computation ratio:</translation>
    </message>
    <message>
        <source>Начальное число</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Одно и то же начальное число даёт один и тот же граф</source>
        <translation>The same seed gives the same graph</translation>
    </message>
    <message>
        <source>Случайное</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Выбрать начальное число случайно</source>
        <translation>Choose a random seed</translation>
    </message>
    <message>
        <source>Начальное число:</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>Получится</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Получится:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Число узлов:</source>
        <translation>Nodes:</translation>
    </message>
    <message>
        <source>Число ветвей:</source>
        <translation>Branches:</translation>
    </message>
    <message>
        <source>Ширина слоя:</source>
        <translation>Layer width:</translation>
    </message>
    <message>
        <source>Число ступеней:</source>
        <translation>Stages:</translation>
    </message>
    <message>
        <source>Число уровней:</source>
        <translation>Levels:</translation>
    </message>
    <message>
        <source>Число строк:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Число столбцов:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>Размер матрицы:</source>
        <translation>Matrix size:</translation>
    </message>
    <message>
        <source>Число точек:</source>
        <translation>Points:</translation>
    </message>
    <message>
        <source>Плотность дуг:</source>
        <translation>Arc density:</translation>
    </message>
    <message>
        <source>Длина дуги в слоях:</source>
        <translation>Arc length in layers:</translation>
    </message>
    <message>
        <source>Начальное число — целое от 0 до 18446744073709551615</source>
        <translation>The seed is a whole number from 0 to 18446744073709551615</translation>
    </message>
    <message>
        <source>узлов: %1, дуг: %2</source>
        <translation>nodes: %1, arcs: %2</translation>
    </message>
    <message>
        <source>Решётка-ромб</source>
        <translation>Lattice</translation>
    </message>
</context>
<context>
    <name>GraphWindow</name>
    <message>
        <source>Изображение графа</source>
        <translation>Graph picture</translation>
    </message>
    <message>
        <source>  Название задачи :  </source>
        <translation>  Task name :  </translation>
    </message>
    <message>
        <source>Список открытых задач</source>
        <translation>Open tasks</translation>
    </message>
    <message>
        <source>Нарисовать критический путь</source>
        <translation>Draw the critical path</translation>
    </message>
    <message>
        <source>Редактировать граф задачи</source>
        <translation>Edit the task&apos;s graph</translation>
    </message>
    <message>
        <source> Один из открытых .dat-файлов<byte value="xd"/>
имеет недопустимые символы</source>
        <translation> One of the open .dat files<byte value="xd"/>
has characters not allowed</translation>
    </message>
    <message>
        <source> Максимальное время :</source>
        <translation> Maximum time :</translation>
    </message>
    <message>
        <source> Минимальное время :</source>
        <translation> Minimum time :</translation>
    </message>
    <message>
        <source>Условные обозначения</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Линии связей</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Критический путь</source>
        <translation>Critical path</translation>
    </message>
    <message>
        <source>Время решения узла</source>
        <translation>Node solution time</translation>
    </message>
    <message>
        <source>Время передачи данных</source>
        <translation>Data transfer time</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Руководство пользователя</source>
        <translation>User&apos;s guide</translation>
    </message>
    <message>
        <source>Руководство не найдено: его нет ни рядом с программой (%1), ни в %2.</source>
        <translation>The user&apos;s guide is not found: it is neither beside the program (%1) nor in %2.</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Моделирование МВС %1&lt;/h3&gt;&lt;p&gt;Учебная модель многопроцессорной вычислительной системы с распределённой памятью, решающей параллельные программы, заданные графами задач: временные диаграммы, загрузка устройств, критический путь, общая диаграмма, выбор оптимальных параметров и сравнение стратегий.&lt;/p&gt;&lt;p&gt;Свободная программа под лицензией MIT.&lt;/p&gt;&lt;p&gt;Руководство пользователя открывается клавишей F1 в любом окне.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Multiprocessor System Modelling %1&lt;/h3&gt;&lt;p&gt;A teaching model of a multiprocessor computing system with distributed memory running parallel programs given as task graphs: time diagrams, device loads, the critical path, the summary diagram, the optimal parameters and the strategy comparison.&lt;/p&gt;&lt;p&gt;Free software under the MIT licence.&lt;/p&gt;&lt;p&gt;F1 in any window opens the user&apos;s guide.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Руководство</source>
        <translation>User&apos;s guide</translation>
    </message>
    <message>
        <source>Руководство пользователя по этому окну</source>
        <translation>The user&apos;s guide to this window</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Однозадачный</source>
        <translation>Single-task</translation>
    </message>
    <message>
        <source>Многозадачный</source>
        <translation>Multitask</translation>
    </message>
    <message>
        <source> Ошибка при создании МВС.
<byte value="xd"/>Попробуйте изменить набор задач.</source>
        <translation> Error creating the multiprocessor system.
<byte value="xd"/>Try changing the task set.</translation>
    </message>
    <message>
        <source>Моделировать</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Моделирование работы МВС</source>
        <translation>Model the multiprocessor system at work</translation>
    </message>
    <message>
        <source>Изображение графа</source>
        <translation>Graph picture</translation>
    </message>
    <message>
        <source>Временная диаграмма</source>
        <translation>Time diagram</translation>
    </message>
    <message>
        <source>Временная диаграмма выполнения</source>
        <translation>Time diagram of the run</translation>
    </message>
    <message>
        <source>Общая диаграмма</source>
        <translation>Summary diagram</translation>
    </message>
    <message>
        <source>Определение минимального времени</source>
        <translation>Finding the least time</translation>
    </message>
    <message>
        <source>Выбор оптимальных параметров</source>
        <translation>Optimal parameters</translation>
    </message>
    <message>
        <source>Опрделение минимального количества процессоров</source>
        <translation>Finding the least number of processors</translation>
    </message>
    <message>
        <source>Сравнение стратегий</source>
        <translation>Strategy comparison</translation>
    </message>
    <message>
        <source>Сравнение стратегий назначения узлов</source>
        <translation>Comparing the node assignment strategies</translation>
    </message>
    <message>
        <source>Редактор задачи</source>
        <translation>Task editor</translation>
    </message>
    <message>
        <source>Создание и изменение графа задачи</source>
        <translation>Making and changing a task&apos;s graph</translation>
    </message>
    <message>
        <source>Граф</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Результаты моделирования</source>
        <translation>Modelling results</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Оптимизация</source>
        <translation>Optimization</translation>
    </message>
    <message>
        <source>Параметры МВС</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source>Процессоры на шинах</source>
        <translation>Processors on buses</translation>
    </message>
    <message>
        <source>Количество процессоров</source>
        <translation>Number of processors</translation>
    </message>
    <message>
        <source>Количество шин</source>
        <translation>Number of buses</translation>
    </message>
    <message>
        <source>Стратегия выбора узлов</source>
        <translation>Node selection strategy</translation>
    </message>
    <message>
        <source>Стратегия назначения узлов во время выполнения</source>
        <translation>Node assignment strategy during the run</translation>
    </message>
    <message>
        <source>Загруженные задачи</source>
        <translation>Loaded tasks</translation>
    </message>
    <message>
        <source>Режим работы :</source>
        <translation>Working mode :</translation>
    </message>
    <message>
        <source>Количество задач :</source>
        <translation>Number of tasks :</translation>
    </message>
    <message>
        <source>Задачи :</source>
        <translation>Tasks :</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Working mode</translation>
    </message>
    <message>
        <source>Количество задач</source>
        <translation>Number of tasks</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Приоритеты</source>
        <translation>Priorities</translation>
    </message>
    <message>
        <source>Выбор приоритетов</source>
        <translation>Choose priorities</translation>
    </message>
    <message>
        <source>Открыть задачи</source>
        <translation>Open tasks</translation>
    </message>
    <message>
        <source>Начните работу с нажатия этой кнопки</source>
        <translation>Start by pressing this button</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Файлы задач (*.dat *.dot *.gv)</source>
        <translation>Task files (*.dat *.dot *.gv)</translation>
    </message>
    <message>
        <source>Открытие задач</source>
        <translation>Opening tasks</translation>
    </message>
    <message>
        <source>В наборе уже %1 задач: задача «%2» не добавлена</source>
        <translation>The set already has %1 tasks: task “%2” was not added</translation>
    </message>
    <message>
        <source>Моделирование МВС</source>
        <translation>Multiprocessor System Modelling</translation>
    </message>
    <message>
        <source>Практикум</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Сколько процессоров у моделируемой системы (1..20); шин не больше, чем процессоров</source>
        <translation>How many processors the modelled system has (1..20); there are no more buses than processors</translation>
    </message>
    <message>
        <source>Какой из готовых узлов берёт свободный процессор; подсказка пункта говорит как</source>
        <translation>Which of the ready nodes a free processor takes; each item&apos;s tool tip says how</translation>
    </message>
    <message>
        <source>С несколькими задачами окно подтверждения даст задать приоритет каждой</source>
        <translation>With several tasks the run dialog lets you give each its priority</translation>
    </message>
    <message>
        <source>Прогон на заданных процессорах, шинах и стратегии; его покажет временная диаграмма</source>
        <translation>A run on the processors, buses and strategy set; the time diagram shows it</translation>
    </message>
    <message>
        <source>Свободный процессор берёт готовый узел с наименьшим временем выполнения</source>
        <translation>A free processor takes the ready node with the shortest execution time</translation>
    </message>
    <message>
        <source>Свободный процессор берёт готовый узел с наибольшим временем выполнения</source>
        <translation>A free processor takes the ready node with the longest execution time</translation>
    </message>
    <message>
        <source>Свободный процессор берёт готовый узел с наибольшим числом последователей</source>
        <translation>A free processor takes the ready node with the most successors</translation>
    </message>
    <message>
        <source>Свободный процессор берёт готовый узел на критическом пути, а если такого нет — последний готовый при просмотре</source>
        <translation>A free processor takes a ready node on the critical path, and when there is none, the last ready node in the scan</translation>
    </message>
    <message>
        <source>При равных значениях — узел задачи с большим номером приоритета, затем узел с большим номером</source>
        <translation>On equal values: the node of the task with the higher priority number, then the higher node</translation>
    </message>
    <message>
        <source>Сколько шин переносят данные дуг между процессорами; ноль — только с одним процессором, и тогда задача с дугами не решается</source>
        <translation>How many buses carry the arcs&apos; data between the processors; none only with one processor, and then a task with arcs cannot be solved</translation>
    </message>
    <message>
        <source>Задания для группы…</source>
        <translation>Variants for a class…</translation>
    </message>
    <message>
        <source>Угадать выбор стратегии или составить расписание самому</source>
        <translation>Predict the strategy&apos;s choices or make the schedule yourself</translation>
    </message>
</context>
<context>
    <name>NodeTableModel</name>
    <message>
        <source>%1, на критическом пути</source>
        <translation>%1, on the critical path</translation>
    </message>
    <message>
        <source>%1, замечания: %2</source>
        <translation>%1, problems: %2</translation>
    </message>
</context>
<context>
    <name>OptimalSearchWindow</name>
    <message>
        <source>Определение оптимальной конфигурации</source>
        <translation>Finding the optimal configuration</translation>
    </message>
    <message>
        <source> Данный набор задач не может быть
<byte value="xd"/>решен за указанное время </source>
        <translation> This task set cannot be
<byte value="xd"/>solved in the given time </translation>
    </message>
    <message>
        <source>Набор задач</source>
        <translation>Task set</translation>
    </message>
    <message>
        <source>Требуемое время</source>
        <translation>Required time</translation>
    </message>
    <message>
        <source>Время (в машинных тактах), за 
которое необходимо решить 
данный набор задач</source>
        <translation>The time (in machine cycles) 
in which the task set 
must be solved</translation>
    </message>
    <message>
        <source>Требуемое время решения в машинных тактах</source>
        <translation>Required solution time in machine cycles</translation>
    </message>
    <message>
        <source>Критерий оптимальности</source>
        <translation>Optimality criterion</translation>
    </message>
    <message>
        <source>Оптимальная конфигурация</source>
        <translation>Optimal configuration</translation>
    </message>
    <message>
        <source>Процессоров :</source>
        <translation>Processors :</translation>
    </message>
    <message>
        <source>Шин :</source>
        <translation>Buses :</translation>
    </message>
    <message>
        <source>Стратегия назначения :</source>
        <translation>Assignment strategy :</translation>
    </message>
    <message>
        <source>Общее время решения :</source>
        <translation>Total solution time :</translation>
    </message>
    <message>
        <source>Средний коэффициент загрузки процессоров :</source>
        <translation>Average processor load factor :</translation>
    </message>
    <message>
        <source>Ход поиска</source>
        <translation>Search progress</translation>
    </message>
    <message>
        <source>Подождите, идёт поиск</source>
        <translation>Please wait, searching</translation>
    </message>
    <message>
        <source>Найти оптимальную конфигурацию</source>
        <translation>Find the optimal configuration</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)</source>
        <translation>PNG picture (*.png);;SVG picture (*.svg);;PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Сохранить таблицу…</source>
        <translation>Save table…</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Для печати: рисунок PNG (*.png);;Для печати: рисунок SVG (*.svg);;Для печати: документ PDF (*.pdf)</source>
        <translation>For print: PNG picture (*.png);;For print: SVG picture (*.svg);;For print: PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Рисунок слишком велик для PNG: %1 × %2. Сохраните его в SVG или PDF.</source>
        <translation>The picture is too large for PNG: %1 × %2. Save it as SVG or PDF.</translation>
    </message>
    <message>
        <source>Рисунок сохраняется в файл PNG, SVG или PDF: %1</source>
        <translation>A picture is saved as a PNG, SVG or PDF file: %1</translation>
    </message>
    <message>
        <source>Нет изображения для сохранения</source>
        <translation>There is no picture to save</translation>
    </message>
    <message>
        <source>Рисунок слишком велик для SVG: %1 × %2. Сохраните его в PDF.</source>
        <translation>The picture is too large for SVG: %1 × %2. Save it as PDF.</translation>
    </message>
</context>
<context>
    <name>PracticeWindow</name>
    <message>
        <source>Практикум</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Принятые решения</source>
        <translation>Decisions made</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Угадать выбор стратегии</source>
        <translation>Predict the strategy&apos;s choice</translation>
    </message>
    <message>
        <source>Укажите узел, который возьмёт процессор по стратегии; при ошибке программа объяснит выбор стратегии</source>
        <translation>Pick the node the processor takes under the strategy; after a wrong pick the program explains the strategy&apos;s choice</translation>
    </message>
    <message>
        <source>Составить расписание самому</source>
        <translation>Make the schedule yourself</translation>
    </message>
    <message>
        <source>Назначайте процессорам любые готовые узлы; в конце ваше время сравнивается со стратегиями</source>
        <translation>Give the processors any ready nodes; at the end your time is set beside the strategies&apos;</translation>
    </message>
    <message>
        <source>Спрашивать и тогда, когда готов только один узел</source>
        <translation>Ask also when only one node is ready</translation>
    </message>
    <message>
        <source>Предварительный проход программа выполняет сама по выбранной стратегии; вы принимаете решения только основного прохода.</source>
        <translation>The program makes the preliminary pass itself under the chosen strategy; you make the decisions of the main pass only.</translation>
    </message>
    <message>
        <source>Процессоров</source>
        <translation>Processors</translation>
    </message>
    <message>
        <source>Шин</source>
        <translation>Buses</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Процессоров:</source>
        <translation>Processors:</translation>
    </message>
    <message>
        <source>Шин:</source>
        <translation>Buses:</translation>
    </message>
    <message>
        <source>Стратегия:</source>
        <translation>Strategy:</translation>
    </message>
    <message>
        <source>Задачи:</source>
        <translation>Tasks:</translation>
    </message>
    <message>
        <source>Решение</source>
        <translation>Decision</translation>
    </message>
    <message>
        <source>Такт</source>
        <translation>Tick</translation>
    </message>
    <message>
        <source>Свободный процессор</source>
        <translation>Free processor</translation>
    </message>
    <message>
        <source>Такт:</source>
        <translation>Tick:</translation>
    </message>
    <message>
        <source>Свободный процессор:</source>
        <translation>Free processor:</translation>
    </message>
    <message>
        <source>Готовые узлы</source>
        <translation>Ready nodes</translation>
    </message>
    <message>
        <source>Взять</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>Процессор берёт выбранный узел (Enter или двойной щелчок)</source>
        <translation>The processor takes the selected node (Enter or a double click)</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Отменить последний выбор (Ctrl+Z)</source>
        <translation>Undo the last choice (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>Угадано с первого раза</source>
        <translation>Right first time</translation>
    </message>
    <message>
        <source>Общее время решения</source>
        <translation>Total solution time</translation>
    </message>
    <message>
        <source>Угадано с первого раза:</source>
        <translation>Right first time:</translation>
    </message>
    <message>
        <source>Общее время решения:</source>
        <translation>Total solution time:</translation>
    </message>
    <message>
        <source>Ваше расписание и стратегии</source>
        <translation>Your schedule and the strategies</translation>
    </message>
    <message>
        <source>Временная диаграмма</source>
        <translation>Time diagram</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Узел</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Последователей</source>
        <translation>Successors</translation>
    </message>
    <message>
        <source>Критический путь</source>
        <translation>Critical path</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Какой узел возьмёт процессор %1 по стратегии «%2»?</source>
        <translation>Which node does processor %1 take under the strategy «%2»?</translation>
    </message>
    <message>
        <source>Какой узел взять процессору %1?</source>
        <translation>Which node shall processor %1 take?</translation>
    </message>
    <message>
        <source>Все узлы выполнены.</source>
        <translation>Every node has run.</translation>
    </message>
    <message>
        <source>Откройте задачи в главном окне, затем откройте практикум.</source>
        <translation>Open tasks in the main window, then open the practice.</translation>
    </message>
    <message>
        <source>Верно. %1</source>
        <translation>Right. %1</translation>
    </message>
    <message>
        <source>Неверно: вы выбрали %1. %2</source>
        <translation>Wrong: you picked %1. %2</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Готово: угадано с первого раза %1 из %2.</source>
        <translation>Done: right first time %1 of %2.</translation>
    </message>
    <message>
        <source>Расписание</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Ваше расписание</source>
        <translation>Your schedule</translation>
    </message>
    <message>
        <source>Стратегия «%1»</source>
        <translation>Strategy «%1»</translation>
    </message>
    <message>
        <source>Критический путь (меньше нельзя)</source>
        <translation>Critical path (no schedule is shorter)</translation>
    </message>
    <message>
        <source>Вся работа, делённая на число процессоров</source>
        <translation>All the work divided by the processors</translation>
    </message>
    <message>
        <source>Время счёта всех узлов %1, процессоров %2, с округлением вверх</source>
        <translation>The computing time of every node %1, processors %2, rounded up</translation>
    </message>
    <message>
        <source>%1 взял %2</source>
        <translation>%1 took %2</translation>
    </message>
</context>
<context>
    <name>ReadingNote</name>
    <message>
        <source>Замечания о чтении файлов</source>
        <translation>Remarks on reading the files</translation>
    </message>
    <message>
        <source>Скрыть замечания</source>
        <translation>Hide the remarks</translation>
    </message>
    <message>
        <source>Файл %1 прочитан с замечаниями:</source>
        <translation>%1 was read with remarks:</translation>
    </message>
    <message>
        <source>и ещё замечаний: %1</source>
        <translation>and %1 more remarks</translation>
    </message>
</context>
<context>
    <name>RunDialog</name>
    <message>
        <source>    Моделировать работу МВС<byte value="xd"/>
со следующими параметрами?</source>
        <translation>    Model the system at work<byte value="xd"/>
with these parameters?</translation>
    </message>
    <message>
        <source>Приоритеты не должны совпадать</source>
        <translation>Priorities must differ</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Количество процессоров :</source>
        <translation>Processors :</translation>
    </message>
    <message>
        <source>Количество шин :</source>
        <translation>Buses :</translation>
    </message>
    <message>
        <source>Режим работы :</source>
        <translation>Working mode :</translation>
    </message>
    <message>
        <source>Задачи :</source>
        <translation>Tasks :</translation>
    </message>
    <message>
        <source>Выбор узлов :</source>
        <translation>Node selection :</translation>
    </message>
    <message>
        <source>Приоритеты</source>
        <translation>Priorities</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Приоритет задачи, свой у каждой (1..число задач). При равных значениях стратегии выигрывает узел задачи с большим номером приоритета</source>
        <translation>The task&apos;s priority, each task its own (1..the number of tasks). On equal strategy values the node of the task with the higher priority number wins</translation>
    </message>
    <message>
        <source>Моделировать с этими параметрами</source>
        <translation>Model with these parameters</translation>
    </message>
    <message>
        <source>Вернуться в главное окно, не моделируя</source>
        <translation>Back to the main window without modelling</translation>
    </message>
</context>
<context>
    <name>StepPanel</name>
    <message>
        <source>Такт</source>
        <translation>Tick</translation>
    </message>
    <message>
        <source>Последний такт</source>
        <translation>Last tick</translation>
    </message>
    <message>
        <source>Предыдущее событие</source>
        <translation>Previous event</translation>
    </message>
    <message>
        <source>Следующее событие</source>
        <translation>Next event</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>События такта</source>
        <translation>Events of the tick</translation>
    </message>
    <message>
        <source>Событий</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Выбранный узел</source>
        <translation>Selected node</translation>
    </message>
    <message>
        <source>Щёлкните узел на диаграмме</source>
        <translation>Click a node on the diagram</translation>
    </message>
    <message>
        <source>Сохранить журнал…</source>
        <translation>Save the log…</translation>
    </message>
    <message>
        <source>Журнал решений.csv</source>
        <translation>Decision log.csv</translation>
    </message>
    <message>
        <source>из</source>
        <translation>of</translation>
    </message>
</context>
<context>
    <name>SummaryWindow</name>
    <message>
        <source>Общая диаграмма</source>
        <translation>Summary diagram</translation>
    </message>
    <message>
        <source>Время решения набора задач по количеству процессоров и шин</source>
        <translation>Solution time of the task set by number of processors and buses</translation>
    </message>
    <message>
        <source>Цвета серий: количество процессоров</source>
        <translation>Series colours: number of processors</translation>
    </message>
    <message>
        <source>Трёхмерная диаграмма недоступна (%1), время решения показано таблицей.</source>
        <translation>The 3D diagram is not available (%1); the solution times are shown as a table.</translation>
    </message>
    <message>
        <source>Светлее —
шин больше,
чем процессоров</source>
        <translation>Lighter —
more buses
than processors</translation>
    </message>
    <message>
        <source>платформа %1 не показывает окон OpenGL</source>
        <translation>platform %1 shows no OpenGL windows</translation>
    </message>
    <message>
        <source>не удалось создать контекст OpenGL</source>
        <translation>could not create an OpenGL context</translation>
    </message>
    <message>
        <source>контекст OpenGL не работает</source>
        <translation>the OpenGL context does not work</translation>
    </message>
    <message>
        <source>Подождите, идёт моделирование</source>
        <translation>Please wait, modelling</translation>
    </message>
    <message>
        <source>Ход моделирования</source>
        <translation>Modelling progress</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Значения</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Показать время решения над столбцами</source>
        <translation>Show the solution time above the bars</translation>
    </message>
    <message>
        <source>Данный набор задач наиболее 
быстро можно решить на МВС
следующей конфигурации :</source>
        <translation>This task set is solved 
fastest by a multiprocessor
system configured as :</translation>
    </message>
    <message>
        <source>Процессоров</source>
        <translation>Processors</translation>
    </message>
    <message>
        <source>Шин</source>
        <translation>Buses</translation>
    </message>
    <message>
        <source>Время решения</source>
        <translation>Solution time</translation>
    </message>
    <message>
        <source>Процессоров :</source>
        <translation>Processors :</translation>
    </message>
    <message>
        <source>Шин :</source>
        <translation>Buses :</translation>
    </message>
    <message>
        <source>Время решения :</source>
        <translation>Solution time :</translation>
    </message>
    <message>
        <source>Набор задач</source>
        <translation>Task set</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Набор задач :</source>
        <translation>Task set :</translation>
    </message>
    <message>
        <source>Стратегия :</source>
        <translation>Strategy :</translation>
    </message>
    <message>
        <source>диаграмма не создана</source>
        <translation>no diagram made</translation>
    </message>
    <message>
        <source>Набор задач : </source>
        <translation>Task set : </translation>
    </message>
    <message>
        <source>Стратегия : </source>
        <translation>Strategy : </translation>
    </message>
    <message>
        <source>Процессоров : </source>
        <translation>Processors : </translation>
    </message>
    <message>
        <source>    Шин : </source>
        <translation>    Buses : </translation>
    </message>
    <message>
        <source>    Время решения : </source>
        <translation>    Solution time : </translation>
    </message>
    <message>
        <source>Ни одна конфигурация
не решает набор задач
в пределах такта %1</source>
        <translation>No configuration
solves the task set
within tick %1</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>ru</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>TaskEditorWindow</name>
    <message>
        <source>Редактор задачи</source>
        <translation>Task editor</translation>
    </message>
    <message>
        <source>Новая задача</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>Граф не сохранён</source>
        <translation>The graph is not saved</translation>
    </message>
    <message>
        <source>Файлы задач (*.dat *.dot *.gv);;Файлы задач .dat (*.dat);;Файлы DOT (*.dot *.gv);;Все файлы (*)</source>
        <translation>Task files (*.dat *.dot *.gv);;.dat task files (*.dat);;DOT files (*.dot *.gv);;All files (*)</translation>
    </message>
    <message>
        <source>Файлы задач .dat (*.dat);;Файлы DOT (*.dot *.gv)</source>
        <translation>.dat task files (*.dat);;DOT files (*.dot *.gv)</translation>
    </message>
    <message>
        <source>Граф задачи</source>
        <translation>The task&apos;s graph</translation>
    </message>
    <message>
        <source>Время узла %1</source>
        <translation>Time of node %1</translation>
    </message>
    <message>
        <source>Объём дуги %1 → %2</source>
        <translation>Volume of arc %1 → %2</translation>
    </message>
    <message>
        <source>Изменить время</source>
        <translation>Change the time</translation>
    </message>
    <message>
        <source>Удалить узел</source>
        <translation>Remove the node</translation>
    </message>
    <message>
        <source>Изменить объём</source>
        <translation>Change the volume</translation>
    </message>
    <message>
        <source>Удалить дугу</source>
        <translation>Remove the arc</translation>
    </message>
    <message>
        <source>Добавить узел</source>
        <translation>Add a node</translation>
    </message>
    <message>
        <source>Узлов</source>
        <translation>Nodes</translation>
    </message>
    <message>
        <source>Максимальное время</source>
        <translation>Maximum time</translation>
    </message>
    <message>
        <source>Минимальное время</source>
        <translation>Minimum time</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Создать…</source>
        <translation>Make…</translation>
    </message>
    <message>
        <source>Использовать в наборе задач</source>
        <translation>Use in the task set</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Разместить</source>
        <translation>Lay out</translation>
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
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Узел</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Узлы</source>
        <translation>Nodes</translation>
    </message>
    <message>
        <source>Из</source>
        <translation>From</translation>
    </message>
    <message>
        <source>В</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Объём</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Дуги</source>
        <translation>Arcs</translation>
    </message>
    <message>
        <source>Замечания</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>добавление узла</source>
        <translation>adding a node</translation>
    </message>
    <message>
        <source>удаление узла %1</source>
        <translation>removing node %1</translation>
    </message>
    <message>
        <source>удаление дуги %1 → %2</source>
        <translation>removing arc %1 → %2</translation>
    </message>
    <message>
        <source>время узла %1</source>
        <translation>setting the time of node %1</translation>
    </message>
    <message>
        <source>объём дуги %1 → %2</source>
        <translation>setting the volume of arc %1 → %2</translation>
    </message>
    <message>
        <source>перемещение узла %1</source>
        <translation>moving node %1</translation>
    </message>
    <message>
        <source>размещение узлов</source>
        <translation>laying out the nodes</translation>
    </message>
    <message>
        <source>Не сделано: </source>
        <translation>Not done: </translation>
    </message>
    <message>
        <source>Замечаний нет</source>
        <translation>No problems</translation>
    </message>
    <message>
        <source>Сохранить изменения в задаче «%1»?</source>
        <translation>Save the changes to task “%1”?</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Открыть задачу</source>
        <translation>Open a task</translation>
    </message>
    <message>
        <source>Сохранено: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>Сохранить задачу</source>
        <translation>Save the task</translation>
    </message>
    <message>
        <source>создание графа «%1»</source>
        <translation>making the graph “%1”</translation>
    </message>
    <message>
        <source>Граф не передан в набор задач</source>
        <translation>The graph was not passed to the task set</translation>
    </message>
    <message>
        <source>Задача «%1» в наборе задач</source>
        <translation>Task “%1” is in the task set</translation>
    </message>
    <message>
        <source>Двойной щелчок — новый узел или правка числа; протяните мышью от узла к узлу — дуга; Shift и протянуть — передвинуть узел; Delete — удалить выбранное; стрелки — выбрать узел, пробел — начать дугу от выбранного узла, Enter — закончить её на выбранном</source>
        <translation>Double click — a new node or edit a number; drag from node to node — an arc; Shift and drag — move a node; Delete — remove the selection; arrows — pick a node, Space — start an arc from the picked node, Enter — end it on the one picked</translation>
    </message>
    <message>
        <source>дугу %1 → %2</source>
        <translation>adding arc %1 → %2</translation>
    </message>
    <message>
        <source>перенумерацию узлов</source>
        <translation>renumbering the nodes</translation>
    </message>
</context>
<context>
    <name>TimeDiagramPainter</name>
    <message>
        <source> Процессор </source>
        <translation> Processor </translation>
    </message>
    <message>
        <source> Шина </source>
        <translation> Bus </translation>
    </message>
</context>
<context>
    <name>TimeDiagramWindow</name>
    <message>
        <source>Временная диаграмма моделирования</source>
        <translation>Time diagram of the modelling</translation>
    </message>
    <message>
        <source>Временная диаграмма</source>
        <translation>Time diagram</translation>
    </message>
    <message>
        <source>Уменьшить диаграмму</source>
        <translation>Shrink the diagram</translation>
    </message>
    <message>
        <source>Увеличить диаграмму</source>
        <translation>Enlarge the diagram</translation>
    </message>
    <message>
        <source>Масштаб диаграммы</source>
        <translation>Diagram scale</translation>
    </message>
    <message>
        <source>Процессоров : </source>
        <translation>Processors : </translation>
    </message>
    <message>
        <source>Шин : </source>
        <translation>Buses : </translation>
    </message>
    <message>
        <source>Задачи : </source>
        <translation>Tasks : </translation>
    </message>
    <message>
        <source>Общее время решения: </source>
        <translation>Total solution time: </translation>
    </message>
    <message>
        <source>               В колонке &quot;Начало&quot; указано время </source>
        <translation>               The &quot;Start&quot; column gives the time </translation>
    </message>
    <message>
        <source>начала обработки  </source>
        <translation>processing of a node began,  </translation>
    </message>
    <message>
        <source>узла, а в колонке &quot;Окончание&quot; - время </source>
        <translation>and the &quot;End&quot; column - the time </translation>
    </message>
    <message>
        <source>окончания обработки.</source>
        <translation>it ended.</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Загруженность устройств</source>
        <translation>Device load</translation>
    </message>
    <message>
        <source>Распределение узлов</source>
        <translation>Node allocation</translation>
    </message>
    <message>
        <source>Временные характеристики</source>
        <translation>Time figures</translation>
    </message>
    <message>
        <source>Подписи процессоров и шин</source>
        <translation>Processor and bus labels</translation>
    </message>
    <message>
        <source>Процессоров</source>
        <translation>Processors</translation>
    </message>
    <message>
        <source>Шин</source>
        <translation>Buses</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Общее время решения</source>
        <translation>Total solution time</translation>
    </message>
    <message>
        <source>Опции, масштаб и легенда</source>
        <translation>Options, scale and legend</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Ожидание</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Коэффициенты загрузки , %</source>
        <translation>Load factors , %</translation>
    </message>
    <message>
        <source>Средняя загруженность</source>
        <translation>Average load</translation>
    </message>
    <message>
        <source>Средняя загруженность процессоров</source>
        <translation>Average processor load</translation>
    </message>
    <message>
        <source>Средняя загруженность шин</source>
        <translation>Average bus load</translation>
    </message>
    <message>
        <source>Средняя загруженность процессоров :</source>
        <translation>Average processor load :</translation>
    </message>
    <message>
        <source>Средняя загруженность шин :</source>
        <translation>Average bus load :</translation>
    </message>
    <message>
        <source>Загруженность процессоров</source>
        <translation>Processor load</translation>
    </message>
    <message>
        <source>Загруженность шин</source>
        <translation>Bus load</translation>
    </message>
    <message>
        <source>Процессоры</source>
        <translation>Processors</translation>
    </message>
    <message>
        <source>Шины</source>
        <translation>Buses</translation>
    </message>
    <message>
        <source>Пояснение</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>max и min время решения</source>
        <translation>max and min solution time</translation>
    </message>
    <message>
        <source>Общие временные характеристики</source>
        <translation>Overall time figures</translation>
    </message>
    <message>
        <source>Общее время решения :</source>
        <translation>Total solution time :</translation>
    </message>
    <message>
        <source>на одном процессоре за</source>
        <translation>on one processor in</translation>
    </message>
    <message>
        <source>при &quot;неограниченных&quot; аппаратных ресурсах</source>
        <translation>with &quot;unlimited&quot; hardware</translation>
    </message>
    <message>
        <source>Данный набор задач может быть решен</source>
        <translation>This task set can be solved</translation>
    </message>
    <message>
        <source>на одном процессоре за :</source>
        <translation>on one processor in :</translation>
    </message>
    <message>
        <source>при &quot;неограниченных&quot; аппаратных ресурсах :</source>
        <translation>with &quot;unlimited&quot; hardware :</translation>
    </message>
    <message>
        <source>Ускорение</source>
        <translation>Speedup</translation>
    </message>
    <message>
        <source>Эффективность</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>Ускорение :</source>
        <translation>Speedup :</translation>
    </message>
    <message>
        <source>Эффективность :</source>
        <translation>Efficiency :</translation>
    </message>
    <message>
        <source>Минимальное и максимальное время решения</source>
        <translation>Minimum and maximum solution time</translation>
    </message>
    <message>
        <source>Коэффициенты загрузки</source>
        <translation>Load factors</translation>
    </message>
    <message>
        <source>Пошагово</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>Счёт узла; на нём номер узла</source>
        <translation>Computing a node, its number on the box</translation>
    </message>
    <message>
        <source>Штриховка: ожидание входных данных узла («Ожидание»)</source>
        <translation>Hatching: waiting for a node&apos;s input data (“Waiting”)</translation>
    </message>
    <message>
        <source>В строке шины: передача данных дуги, запись и чтение</source>
        <translation>In a bus row: an arc&apos;s data, written and read</translation>
    </message>
    <message>
        <source>Обозначения диаграммы</source>
        <translation>The diagram&apos;s legend</translation>
    </message>
    <message>
        <source>Процессор %1, такты %2–%3</source>
        <translation>Processor %1, ticks %2–%3</translation>
    </message>
    <message>
        <source>Шина %1, такты %2–%3</source>
        <translation>Bus %1, ticks %2–%3</translation>
    </message>
    <message>
        <source>Счёт узла</source>
        <translation>Computing a node</translation>
    </message>
    <message>
        <source>Ожидание входных данных узла</source>
        <translation>Waiting for a node&apos;s input data</translation>
    </message>
    <message>
        <source>Передача данных дуги: запись отправителем, чтение получателем</source>
        <translation>An arc&apos;s data: written by the sender, read by the receiver</translation>
    </message>
    <message>
        <source>Задача %1 (%2), узел %3</source>
        <translation>Task %1 (%2), node %3</translation>
    </message>
</context>
<context>
    <name>WaitingWindow</name>
    <message>
        <source>Waiting.....</source>
        <translation>Waiting.....</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Учебная модель многопроцессорной вычислительной системы, решающей графы задач</source>
        <translation>A teaching model of a multiprocessor computing system solving task graphs</translation>
    </message>
</context>
</TS>
