// The page: tasks in, the model's answers drawn and tabled; every figure comes from the WebAssembly model.
'use strict';

// Texts of the page that no window has, in English; the windows' own come from MVS_WINDOW_TEXTS.
const PAGE_TEXTS = {
    'Язык': 'Language',
    'Пример': 'Example',
    'Добавить': 'Add',
    'Убрать': 'Remove',
    'Убрать задачу %1': 'Remove task %1',
    'или перетащите файлы задач (.dat, .dot) сюда': 'or drop task files (.dat, .dot) here',
    'Сохранить SVG': 'Save SVG',
    'Сохранить PNG': 'Save PNG',
    'Приоритет задачи %1': 'Priority of task %1',
    'Задача': 'Task',
    'Узел': 'Node',
    'Процессор': 'Processor',
    'Шина': 'Bus',
    'Начало': 'Start',
    'Окончание': 'End',
    'Устройство': 'Device',
    'Значение': 'Value',
    'Стратегия': 'Strategy',
    '%1 %2: задача %3, узел %4, такты %5–%6': '%1 %2: task %3, node %4, ticks %5–%6',
    '%1 %2: ожидание данных узла %4 задачи %3, такты %5–%6': '%1 %2: waiting for the data of node %4 of task %3, ticks %5–%6',
    'Масштаб %1': 'Scale %1',
    'Сначала откройте задачи': 'Open tasks first',
    'Узел %1, время %2': 'Node %1, time %2',
    'Дуга %1→%2, объём %3': 'Arc %1→%2, volume %3',
};

// The generator's families as the generate dialog lists them: "Цепочка (chain)".
const FAMILY_TEXTS = {
    'chain': 'Цепочка', 'fork-join': 'Ветвление и слияние', 'in-tree': 'Сходящееся дерево',
    'out-tree': 'Расходящееся дерево', 'diamond': 'Решётка-ромб', 'gaussian': 'Исключение Гаусса',
    'fft': 'Быстрое преобразование Фурье', 'random': 'Случайный ярусный',
};
// The families that take a node count; the others are shaped by options of their own, at their defaults here.
const FAMILIES_BY_NODES = new Set(['chain', 'random']);

const COLOURS = ['#ff0000', '#00ff00', '#0000ff', '#ffffff', '#ffff00', '#ff00ff', '#00ffff', '#c0c0c0'];
const DIAGRAM_BACK = 'rgb(120,145,55)';
const SVG = 'http://www.w3.org/2000/svg';

const state = {
    lang: 'ru',
    tasks: [], // {name, priority}
    names: null,
    run: null,
    request: null,
    scale: 1,
    sweep: null,
    compare: null,
};
let mvs = null;

const $ = (id) => document.getElementById(id);

function tr(context, text) {
    if (state.lang === 'ru')
        return text;
    if (context !== 'Page' && window.MVS_WINDOW_TEXTS?.[context]?.[text] !== undefined)
        return window.MVS_WINDOW_TEXTS[context][text];
    return PAGE_TEXTS[text] ?? text;
}

function format(text, ...args) {
    return text.replace(/%(\d)/g, (_, k) => String(args[Number(k) - 1]));
}

function ask(request) {
    return JSON.parse(mvs.request(JSON.stringify({...request, lang: state.lang})));
}

function element(tag, attributes = {}, text) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes))
        node.setAttribute(key, value);
    if (text !== undefined)
        node.textContent = text;
    return node;
}

function svgElement(tag, attributes = {}, text) {
    const node = document.createElementNS(SVG, tag);
    for (const [key, value] of Object.entries(attributes))
        node.setAttribute(key, value);
    if (text !== undefined)
        node.textContent = text;
    return node;
}

// A real table: a header row of column names and rows of cells, the first cell of a row its header.
function fillTable(table, columns, rows) {
    table.replaceChildren();
    const head = table.createTHead().insertRow();
    for (const column of columns)
        head.append(element('th', {scope: 'col'}, column));
    const body = table.createTBody();
    for (const row of rows) {
        const line = body.insertRow();
        row.forEach((cell, k) => line.append(element(k === 0 ? 'th' : 'td', k === 0 ? {scope: 'row'} : {}, cell)));
    }
}

function showMessage(headline, text) {
    const box = $('message');
    box.replaceChildren();
    if (text) {
        box.append(element('strong', {}, headline));
        box.append(element('p', {}, text));
    }
}

// A file read with slips (a letter for a number, a missing time): what was read instead, line by line, as the
// main window's reading note lists it.
function showRemarks(name, remarks) {
    const box = $('remarks');
    box.replaceChildren();
    if (remarks.length === 0)
        return;
    box.append(element('strong', {}, tr('ReadingNote', 'Замечания о чтении файлов')));
    box.append(element('p', {}, format(tr('ReadingNote', 'Файл %1 прочитан с замечаниями:'), name)));
    const list = element('ul');
    for (const remark of remarks)
        list.append(element('li', {}, `${remark.line}:${remark.column}: ${remark.text}`));
    box.append(list);
}

// The texts of the page in its language: data-text="Context|Russian text".
function applyTexts() {
    document.documentElement.lang = state.lang;
    document.title = tr('MainWindow', 'Моделирование МВС');
    for (const node of document.querySelectorAll('[data-text]')) {
        const [context, text] = node.dataset.text.split('|');
        if (node.hasAttribute('aria-label')) {
            node.setAttribute('aria-label', tr(context, text));
            node.title = tr(context, text);
        } else {
            node.textContent = tr(context, text);
        }
    }
    state.names = ask({command: 'names'}).result;
    fillSelect($('strategy'), state.names.strategies);
    fillSelect($('criterion'), state.names.criteria);
    const family = $('family').value || 'random';
    $('family').replaceChildren(...state.names.families.map(
        (name) => element('option', {value: name}, `${tr('GenerateDialog', FAMILY_TEXTS[name] ?? name)} (${name})`)));
    $('family').value = family;
    renderTasks();
    // What is shown is shown again in the new language.
    if (state.run)
        runModel();
    if (state.sweep)
        runSweep();
    if (state.compare)
        runCompare();
    if ($('search-result').textContent)
        runSearch();
}

function fillSelect(select, names) {
    const chosen = select.value || '0';
    select.replaceChildren(...names.map((name, k) => element('option', {value: String(k)}, name)));
    select.value = chosen;
}

// A task file in: kept in the model's memory, read once to show the desktop program's message if it is bad.
function addTask(name, bytes) {
    if (state.tasks.length >= state.names.max_tasks && !state.tasks.some((task) => task.name === name)) {
        showMessage(tr('MainWindow', 'Открытие задач'),
                    format(tr('MainWindow', 'В наборе уже %1 задач: задача «%2» не добавлена'), state.tasks.length, name));
        return false;
    }
    if (!mvs.putFile(name, bytes))
        return false;
    const answer = ask({command: 'graph', files: [name]});
    if (!answer.ok) {
        showMessage(tr('MainWindow', 'Открытие задач'), answer.error);
        return false;
    }
    showMessage('', '');
    showRemarks(name, answer.result.remarks);
    state.tasks = state.tasks.filter((task) => task.name !== name);
    state.tasks.push({name, priority: state.tasks.length + 1});
    renderTasks();
    return true;
}

function renderTasks() {
    const body = $('task-table').tBodies[0];
    body.replaceChildren();
    state.tasks.forEach((task, k) => {
        const row = body.insertRow();
        row.append(element('th', {scope: 'row'}, task.name));
        const cell = row.insertCell();
        const priority = element('input', {type: 'number', min: '1', max: String(state.tasks.length),
                                           value: String(task.priority),
                                           'aria-label': format(tr('Page', 'Приоритет задачи %1'), task.name)});
        priority.addEventListener('change', () => { task.priority = Number(priority.value); });
        cell.append(priority);
        const remove = element('button', {type: 'button', 'aria-label': format(tr('Page', 'Убрать задачу %1'), task.name)}, '×');
        remove.addEventListener('click', () => {
            state.tasks.splice(k, 1);
            state.tasks.forEach((t, j) => { t.priority = j + 1; });
            renderTasks();
        });
        row.insertCell().append(remove);
    });
    $('graph-task').replaceChildren(...state.tasks.map((task) => element('option', {value: task.name}, task.name)));
    $('graph-panel').hidden = state.tasks.length === 0;
    $('studies-panel').hidden = state.tasks.length === 0;
    if (state.tasks.length > 0)
        drawGraph();
}

// The list positions' task slots: the task of priority p is at position p.
function priorities() {
    const order = state.tasks.map((task, k) => ({slot: k + 1, priority: task.priority}));
    const distinct = new Set(order.map((o) => o.priority)).size === order.length;
    if (!distinct)
        return null;
    return order.sort((a, b) => a.priority - b.priority).map((o) => o.slot);
}

function files() {
    return state.tasks.map((task) => task.name);
}

function runModel() {
    if (state.tasks.length === 0) {
        showMessage(tr('MainWindow', 'Моделирование работы МВС'), tr('Page', 'Сначала откройте задачи'));
        return;
    }
    const order = priorities();
    if (!order) {
        showMessage(tr('MainWindow', 'Моделирование работы МВС'), tr('RunDialog', 'Приоритеты не должны совпадать'));
        return;
    }
    state.request = {command: 'run', files: files(), cpus: Number($('cpus').value), buses: Number($('buses').value),
                     strategy: Number($('strategy').value), priorities: order};
    const answer = ask(state.request);
    if (!answer.ok) {
        showMessage(tr('MainWindow', 'Моделирование работы МВС'), answer.error);
        return;
    }
    showMessage('', '');
    state.run = answer.result;
    $('run-panel').hidden = false;
    $('total-time').textContent = String(state.run.total_time);
    $('tick').max = String(state.run.total_time);
    drawDiagram();
    fillRunTables();
    showTick(Number($('tick').value));
}

function deviceName(kind) {
    return kind === 'cpu' ? tr('Page', 'Процессор') : tr('Page', 'Шина');
}

function taskName(slot) {
    return state.run.tasks.find((task) => task.slot === slot)?.name ?? String(slot);
}

// The time diagram from the model's boxes: the windows' geometry, stretched by the scale along the time.
function drawDiagram() {
    const diagram = state.run.diagram;
    const scale = state.scale;
    const stretch = (x) => diagram.left + (x - diagram.left) * scale;
    const width = stretch(diagram.width - 30) + 30;
    const svg = $('diagram');
    svg.replaceChildren();
    svg.setAttribute('width', width);
    svg.setAttribute('height', diagram.height);
    svg.setAttribute('viewBox', `0 0 ${width} ${diagram.height}`);
    svg.append(svgElement('rect', {x: 0, y: 0, width, height: diagram.height, fill: DIAGRAM_BACK}));
    const defs = svgElement('defs');
    const hatch = svgElement('pattern', {id: 'hatch', width: 4, height: 4, patternUnits: 'userSpaceOnUse'});
    hatch.append(svgElement('path', {d: 'M0,4 L4,0', stroke: '#000', 'stroke-width': 1}));
    defs.append(hatch);
    svg.append(defs);
    const cpus = state.run.cpus, rows = cpus + state.run.buses;
    const tick = diagram.tick_width * scale;
    for (let row = 1; row <= rows; ++row) {
        const top = diagram.row_height * row;
        const kind = row <= cpus ? 'cpu' : 'bus';
        const number = row <= cpus ? row : row - cpus;
        const caption = kind === 'cpu' ? tr('TimeDiagramPainter', ' Процессор ') : tr('TimeDiagramPainter', ' Шина ');
        svg.append(svgElement('text', {x: 10, y: top + 5, 'font-size': 10, 'font-weight': 'bold', 'aria-hidden': 'true'},
                              `${caption.trim()} ${number}`));
        svg.append(svgElement('rect', {x: diagram.left, y: top + 15, width: width - 30 - diagram.left, height: 1, fill: '#000'}));
        let ticks = '';
        for (let k = 0; diagram.left + k * tick <= width - 30; ++k)
            ticks += `M${diagram.left + k * tick},${top + 15}v${k % 5 === 0 ? 10 : 5}`;
        svg.append(svgElement('path', {d: ticks, stroke: '#000', 'stroke-width': 1, 'aria-hidden': 'true'}));
        for (let k = 0; diagram.left + k * tick <= width - 30; k += 5)
            svg.append(svgElement('text', {x: diagram.left + k * tick + 1, y: top + 33, 'font-size': 8, 'aria-hidden': 'true'}, String(k)));
    }
    const waiting = $('waiting').checked;
    const shown = diagram.boxes.filter((box) => waiting || !box.waiting);
    const groups = [];
    for (const box of shown) {
        const x = stretch(box.x), w = box.width * scale;
        const label = format(tr('Page', box.waiting ? '%1 %2: ожидание данных узла %4 задачи %3, такты %5–%6'
                                                    : '%1 %2: задача %3, узел %4, такты %5–%6'),
                             deviceName(box.kind), box.device, taskName(box.task), box.node, box.from, box.to);
        // One box is in the Tab order at a time; the arrows move among them (a roving tab stop).
        const group = svgElement('g', {class: 'box', tabindex: groups.length === 0 ? '0' : '-1', role: 'img',
                                       'aria-label': label, 'data-from': box.from});
        group.append(svgElement('title', {}, label));
        group.append(svgElement('rect', {x, y: box.y, width: w, height: box.height,
                                         fill: box.waiting ? 'url(#hatch)' : COLOURS[box.colour - 1] ?? '#000',
                                         stroke: box.waiting ? 'none' : '#808080'}));
        if (scale >= 3)
            group.append(svgElement('text', {x: x + 1, y: box.y + 11, 'font-size': 10, 'font-weight': 'bold',
                                             fill: box.colour === 3 ? '#fff' : '#000'}, String(box.node)));
        const k = groups.length;
        const choose = () => { $('tick').value = String(box.from); showTick(box.from); };
        group.addEventListener('click', choose);
        group.addEventListener('keydown', (event) => {
            const target = boxStep(shown, k, event.key);
            if (event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                choose();
            } else if (target !== null) {
                event.preventDefault();
                group.setAttribute('tabindex', '-1');
                groups[target].setAttribute('tabindex', '0');
                groups[target].focus();
            }
        });
        groups.push(group);
        svg.append(group);
    }
    const cursor = svgElement('rect', {id: 'tick-cursor', y: 0, width: 1, height: diagram.height, fill: '#000', 'aria-hidden': 'true'});
    svg.append(cursor);
    $('scale').textContent = format(tr('Page', 'Масштаб %1'), scale);
    placeCursor(Number($('tick').value));
}

// The box an arrow key moves to from box k: along its row, or to the row above or below at the nearest tick.
function boxStep(boxes, k, key) {
    const here = boxes[k];
    if (key === 'ArrowRight' || key === 'ArrowLeft') {
        const next = k + (key === 'ArrowRight' ? 1 : -1);
        return next >= 0 && next < boxes.length ? next : null;
    }
    if (key === 'Home' || key === 'End')
        return key === 'Home' ? 0 : boxes.length - 1;
    if (key !== 'ArrowDown' && key !== 'ArrowUp')
        return null;
    const rows = [...new Set(boxes.map((box) => box.row))].sort((a, b) => a - b);
    const row = rows[rows.indexOf(here.row) + (key === 'ArrowDown' ? 1 : -1)];
    if (row === undefined)
        return null;
    let best = null;
    boxes.forEach((box, j) => {
        if (box.row === row && (best === null || Math.abs(box.from - here.from) < Math.abs(boxes[best].from - here.from)))
            best = j;
    });
    return best;
}

function placeCursor(tick) {
    const cursor = $('tick-cursor');
    if (cursor)
        cursor.setAttribute('x', state.run.diagram.left + state.run.diagram.tick_width * state.scale * tick);
}

// The tick cursor and the decision log's events of that tick, as the step-through shows them.
function showTick(tick) {
    $('tick-value').textContent = String(tick);
    placeCursor(tick);
    const answer = ask({...state.request, command: 'trace', from: tick, to: tick});
    const list = $('events');
    list.replaceChildren();
    if (!answer.ok) {
        list.append(element('li', {}, answer.error));
        return;
    }
    state.eventTicks = {previous: answer.result.previous, next: answer.result.next};
    $('previous-event').disabled = answer.result.previous < 0;
    $('next-event').disabled = answer.result.next < 0;
    const lines = answer.result.lines.split('\n').filter((l) => l);
    for (const line of lines)
        list.append(element('li', {}, JSON.parse(line).text));
    // A tick in which nothing was decided says so rather than leaving the list blank.
    if (lines.length === 0)
        list.append(element('li', {}, `${tr('StepPanel', 'Событий')}: 0`));
}

function fillRunTables() {
    const run = state.run, texts = run.texts;
    const rows = [];
    for (let k = 0; k < Math.max(texts.cpu_loads.length, texts.bus_loads.length); ++k)
        rows.push([`#${k + 1}`, texts.cpu_loads[k] ?? '', texts.bus_loads[k] ?? '']);
    fillTable($('loads'), [tr('Page', 'Устройство'), tr('TimeDiagramWindow', 'Процессоры'), tr('TimeDiagramWindow', 'Шины')], rows);
    $('cpu-load').textContent = `${texts.cpu_load} %`;
    $('bus-load').textContent = `${texts.bus_load} %`;
    const nodes = [];
    for (const task of run.tasks)
        for (const node of task.nodes)
            nodes.push([task.name, String(node.node), String(node.cpu), String(node.start), String(node.end)]);
    fillTable($('node-table'), [tr('Page', 'Задача'), tr('Page', 'Узел'), tr('Page', 'Процессор'), tr('Page', 'Начало'), tr('Page', 'Окончание')],
              nodes);
    const unlimited = Math.max(...run.tasks.map((task) => task.min_time));
    fillTable($('times'), [tr('TimeDiagramWindow', 'Временные характеристики'), tr('Page', 'Значение')], [
        [tr('TimeDiagramWindow', 'Общее время решения'), String(run.total_time)],
        [tr('TimeDiagramWindow', 'на одном процессоре за'), String(run.one_processor_time)],
        [tr('TimeDiagramWindow', 'при "неограниченных" аппаратных ресурсах'), String(unlimited)],
        [tr('TimeDiagramWindow', 'Ускорение'), texts.speedup],
        [tr('TimeDiagramWindow', 'Эффективность'), texts.efficiency],
    ]);
}

// The graph picture from the model's layout, its critical path in red.
function drawGraph() {
    const name = $('graph-task').value || state.tasks[0].name;
    const answer = ask({command: 'graph', files: [name], width: 640, height: 480});
    if (!answer.ok)
        return;
    const graph = answer.result, layout = graph.layout;
    $('graph-times').textContent = `${tr('GraphWindow', ' Максимальное время :').trim()} ${graph.max_time}   ${tr('GraphWindow', ' Минимальное время :').trim()} ${graph.min_time}`;
    const svg = $('graph');
    const height = Math.max(480, ...layout.nodes.map((n) => n.y + layout.node_size));
    svg.replaceChildren();
    svg.setAttribute('width', 640);
    svg.setAttribute('height', height);
    svg.setAttribute('viewBox', `0 0 640 ${height}`);
    svg.append(svgElement('rect', {x: 0, y: 0, width: 640, height, fill: '#fff'}));
    const critical = $('critical').checked;
    const marker = svgElement('marker', {id: 'arrow', viewBox: '0 0 10 10', refX: 10, refY: 5, markerWidth: 8, markerHeight: 8, orient: 'auto-start-reverse'});
    marker.append(svgElement('path', {d: 'M0,0 L10,5 L0,10 z', fill: '#000'}));
    const defs = svgElement('defs');
    defs.append(marker);
    svg.append(defs);
    const radius = layout.node_size / 2;
    for (const arc of layout.arcs) {
        const [x1, y1] = arc.start, [x2, y2] = arc.end;
        const length = Math.hypot(x2 - x1, y2 - y1) || 1;
        const dx = (x2 - x1) / length * radius, dy = (y2 - y1) / length * radius;
        const red = critical && arc.critical;
        const label = format(tr('Page', 'Дуга %1→%2, объём %3'), arc.from, arc.to, arc.label);
        const group = svgElement('g', {role: 'img', 'aria-label': label});
        group.append(svgElement('line', {x1: x1 + dx, y1: y1 + dy, x2: x2 - dx, y2: y2 - dy, stroke: red ? '#f00' : '#000',
                                         'stroke-width': red ? 2 : 1, 'marker-end': 'url(#arrow)'}));
        group.append(svgElement('text', {x: arc.label_corner[0], y: arc.label_corner[1] + 10, 'font-size': 11, fill: '#00f'}, arc.label));
        svg.append(group);
    }
    for (const node of layout.nodes) {
        const onPath = critical && graph.nodes[node.node - 1].in_crit_way;
        const group = svgElement('g', {role: 'img', 'aria-label': format(tr('Page', 'Узел %1, время %2'), node.node, node.time)});
        group.append(svgElement('circle', {cx: node.x, cy: node.y, r: radius, fill: onPath ? '#ffd0d0' : '#ffffc0',
                                           stroke: onPath ? '#f00' : '#000', 'stroke-width': onPath ? 2 : 1}));
        group.append(svgElement('text', {x: node.x, y: node.y + 5, 'font-size': 14, 'text-anchor': 'middle'}, String(node.node)));
        group.append(svgElement('text', {x: node.time_corner[0], y: node.time_corner[1] + 10, 'font-size': 11, fill: '#080'}, node.time));
        svg.append(group);
    }
}

function runSweep() {
    const answer = ask({command: 'sweep', files: files(), strategy: Number($('strategy').value)});
    if (!answer.ok) {
        showMessage(tr('SummaryWindow', 'Общая диаграмма'), answer.error);
        return;
    }
    state.sweep = answer.result;
    const columns = [tr('SummaryWindow', 'Процессоров')];
    for (let b = 1; b <= state.sweep.times[0].length; ++b)
        columns.push(`${tr('SummaryWindow', 'Шин')} ${b}`);
    fillTable($('summary'), columns, state.sweep.times.map((row, k) => [String(k + 1), ...row.map(String)]));
    $('summary-best').textContent = state.sweep.best_time
        ? `${tr('SummaryWindow', 'Процессоров : ')}${state.sweep.best_cpus}${tr('SummaryWindow', '    Шин : ')}${state.sweep.best_buses}${tr('SummaryWindow', '    Время решения : ')}${state.sweep.best_time}`
        : '';
    $('save-summary').disabled = false;
    drawSummaryChart(state.sweep.times);
}

// Bars of the solution time by processors (groups) and buses (the bars of a group), as the summary shows them.
function drawSummaryChart(times) {
    const svg = $('summary-chart');
    const buses = times[0].length, groupWidth = buses * 12 + 16, left = 50, top = 20, height = 220;
    const width = left + times.length * groupWidth + 20;
    const most = Math.max(...times.flat(), 1);
    svg.replaceChildren();
    for (const [key, value] of Object.entries({width, height: height + 60, viewBox: `0 0 ${width} ${height + 60}`}))
        svg.setAttribute(key, value);
    svg.append(svgElement('rect', {x: 0, y: 0, width, height: height + 60, fill: '#fff'}));
    svg.append(svgElement('path', {d: `M${left},${top}V${top + height}H${width - 10}`, stroke: '#000', fill: 'none'}));
    for (const value of [0, most / 2, most])
        svg.append(svgElement('text', {x: left - 4, y: top + height - value / most * height + 4, 'font-size': 10,
                                       'text-anchor': 'end'}, String(Math.round(value))));
    times.forEach((row, p) => {
        const x0 = left + p * groupWidth + 8;
        row.forEach((time, b) => {
            const h = time / most * height;
            const bar = svgElement('rect', {x: x0 + b * 12, y: top + height - h, width: 10, height: h,
                                            fill: `hsl(${(b * 70) % 360},60%,${b + 1 > p + 1 ? 70 : 45}%)`});
            bar.append(svgElement('title', {}, `${tr('SummaryWindow', 'Процессоров : ')}${p + 1}${tr('SummaryWindow', '    Шин : ')}${b + 1}${tr('SummaryWindow', '    Время решения : ')}${time}`));
            svg.append(bar);
        });
        svg.append(svgElement('text', {x: x0 + buses * 6, y: top + height + 14, 'font-size': 11, 'text-anchor': 'middle'}, String(p + 1)));
    });
    svg.append(svgElement('text', {x: left + (width - left) / 2, y: top + height + 34, 'font-size': 11, 'text-anchor': 'middle'},
                          tr('SummaryWindow', 'Процессоров')));
    $('save-summary-svg').disabled = false;
}

// The strategies' solution times by processors, with the critical path's bound, as the comparison's curves.
function drawCompareChart(result) {
    const svg = $('compare-chart');
    const left = 50, top = 20, width = 900, height = 260, right = width - 330;
    const cpus = result.curve_cpus;
    const all = result.curves.flatMap((curve) => curve.times.filter((t) => t !== null));
    const most = Math.max(...all, result.unlimited_time ?? 0, 1);
    const x = (k) => left + (k / Math.max(cpus.length - 1, 1)) * (right - left);
    const y = (t) => top + height - t / most * height;
    svg.replaceChildren();
    for (const [key, value] of Object.entries({width, height: height + 60, viewBox: `0 0 ${width} ${height + 60}`}))
        svg.setAttribute(key, value);
    svg.append(svgElement('rect', {x: 0, y: 0, width, height: height + 60, fill: '#fff'}));
    svg.append(svgElement('path', {d: `M${left},${top}V${top + height}H${right}`, stroke: '#000', fill: 'none'}));
    for (const value of [0, most / 2, most])
        svg.append(svgElement('text', {x: left - 4, y: y(value) + 4, 'font-size': 10, 'text-anchor': 'end'}, String(Math.round(value))));
    cpus.forEach((p, k) => svg.append(svgElement('text', {x: x(k), y: top + height + 14, 'font-size': 10, 'text-anchor': 'middle'}, String(p))));
    const colours = ['#d00', '#080', '#00c', '#c80'];
    result.curves.forEach((curve, s) => {
        const points = curve.times.map((t, k) => (t === null ? null : `${x(k)},${y(t)}`)).filter((p) => p);
        svg.append(svgElement('polyline', {points: points.join(' '), fill: 'none', stroke: colours[s % 4], 'stroke-width': 2}));
        svg.append(svgElement('text', {x: right + 8, y: top + 14 + s * 16, 'font-size': 10, fill: colours[s % 4]},
                              state.names.strategies[curve.strategy]));
    });
    if (result.unlimited_time) {
        svg.append(svgElement('line', {x1: left, x2: right, y1: y(result.unlimited_time), y2: y(result.unlimited_time),
                                       stroke: '#000', 'stroke-dasharray': '4 3'}));
        svg.append(svgElement('text', {x: right + 8, y: top + 14 + result.curves.length * 16, 'font-size': 10},
                              tr('ComparisonWindow', 'Граница критического пути')));
    }
    svg.append(svgElement('text', {x: (left + right) / 2, y: top + height + 34, 'font-size': 11, 'text-anchor': 'middle'},
                          tr('ComparisonWindow', 'Процессоров')));
    $('save-compare-svg').disabled = false;
}

function runSearch() {
    // The required time within its field's bounds, as the search window's spin box keeps it.
    const field = $('required-time');
    field.value = String(Math.min(Math.max(Math.round(Number(field.value)) || 1, 1), Number(field.max)));
    const answer = ask({command: 'optimize', files: files(), time: Number(field.value),
                        criterion: Number($('criterion').value)});
    $('search-result').textContent = answer.ok ? answer.result.report : answer.error;
}

function runCompare() {
    const answer = ask({command: 'compare', files: files(), cpus: Number($('cpus').value), buses: Number($('buses').value)});
    if (!answer.ok) {
        $('compare-report').textContent = answer.error;
        return;
    }
    state.compare = answer.result;
    const shown = (value, digits) => (value === null ? '—' : digits === undefined ? String(value) : value.toFixed(digits));
    fillTable($('comparison'), [tr('Page', 'Стратегия'), tr('ComparisonWindow', 'Время решения'),
                                tr('ComparisonWindow', 'Загрузка\nпроцессоров , %').replace('\n', ' '),
                                tr('ComparisonWindow', 'Загрузка\nшин , %').replace('\n', ' '),
                                tr('ComparisonWindow', 'Ускорение'), tr('ComparisonWindow', 'Эффективность')],
              state.compare.strategies.map((s) => [state.names.strategies[s.strategy], shown(s.total_time),
                                                   shown(s.cpu_load, 1), shown(s.bus_load, 1), shown(s.speedup, 2),
                                                   shown(s.efficiency, 2)]));
    $('compare-report').textContent = state.compare.report;
    $('save-compare').disabled = false;
    drawCompareChart(state.compare);
}

// Saving: the file goes to the browser's downloads.
function download(name, type, data) {
    const link = element('a', {href: URL.createObjectURL(new Blob([data], {type})), download: name});
    document.body.append(link);
    link.click();
    link.remove();
}

function svgText(svg) {
    const copy = svg.cloneNode(true);
    copy.setAttribute('xmlns', SVG);
    return new XMLSerializer().serializeToString(copy);
}

function savePng(svg, name) {
    const image = new Image();
    image.onload = () => {
        const canvas = element('canvas', {width: svg.getAttribute('width'), height: svg.getAttribute('height')});
        canvas.getContext('2d').drawImage(image, 0, 0);
        canvas.toBlob((blob) => download(name, 'image/png', blob));
    };
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText(svg));
}

function csvCell(text) {
    return /[",;\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

function tableCsv(table) {
    return [...table.rows].map((row) => [...row.cells].map((cell) => csvCell(cell.textContent)).join(',')).join('\n') + '\n';
}

function readFiles(list) {
    for (const file of list)
        file.arrayBuffer().then((buffer) => addTask(file.name, new Uint8Array(buffer)));
}

function addExample(name) {
    const text = window.MVS_EXAMPLES[name];
    if (text === undefined) {
        // A link naming no bundled example: the model's own word for a file that is not there.
        showMessage(tr('MainWindow', 'Открытие задач'), ask({command: 'graph', files: [name]}).error);
        return false;
    }
    return addTask(name, Uint8Array.from(text, (c) => c.charCodeAt(0)));
}

function connect() {
    $('language').addEventListener('change', () => { state.lang = $('language').value; applyTexts(); });
    $('file-input').addEventListener('change', (event) => readFiles(event.target.files));
    const zone = $('drop-zone');
    zone.addEventListener('dragover', (event) => { event.preventDefault(); zone.classList.add('over'); });
    zone.addEventListener('dragleave', () => zone.classList.remove('over'));
    zone.addEventListener('drop', (event) => {
        event.preventDefault();
        zone.classList.remove('over');
        readFiles(event.dataTransfer.files);
    });
    $('family').addEventListener('change', () => { $('nodes').disabled = !FAMILIES_BY_NODES.has($('family').value); });
    $('add-example').addEventListener('click', () => addExample($('example').value));
    $('generate').addEventListener('click', () => {
        const family = $('family').value;
        const answer = ask({command: 'generate', family, seed: Number($('seed').value),
                            ...(FAMILIES_BY_NODES.has(family) ? {nodes: Number($('nodes').value)} : {})});
        if (!answer.ok) {
            showMessage(tr('GenerateDialog', 'Создать граф'), answer.error);
            return;
        }
        addTask(answer.result.name, Uint8Array.from(answer.result.text, (c) => c.charCodeAt(0)));
    });
    $('run').addEventListener('click', runModel);
    $('shrink').addEventListener('click', () => { state.scale = Math.max(1, state.scale - 1); drawDiagram(); });
    $('enlarge').addEventListener('click', () => { state.scale = Math.min(4, state.scale + 1); drawDiagram(); });
    $('waiting').addEventListener('change', drawDiagram);
    $('tick').addEventListener('input', () => showTick(Number($('tick').value)));
    for (const [button, way] of [['previous-event', 'previous'], ['next-event', 'next']])
        $(button).addEventListener('click', () => {
            const tick = state.eventTicks?.[way] ?? -1;
            if (tick >= 0) {
                $('tick').value = String(tick);
                showTick(tick);
            }
        });
    $('graph-task').addEventListener('change', drawGraph);
    $('critical').addEventListener('change', drawGraph);
    $('sweep').addEventListener('click', runSweep);
    $('search').addEventListener('click', runSearch);
    $('compare').addEventListener('click', runCompare);
    $('save-diagram-svg').addEventListener('click', () => download('diagram.svg', 'image/svg+xml', svgText($('diagram'))));
    $('save-diagram-png').addEventListener('click', () => savePng($('diagram'), 'diagram.png'));
    $('save-graph-svg').addEventListener('click', () => download('graph.svg', 'image/svg+xml', svgText($('graph'))));
    $('save-graph-png').addEventListener('click', () => savePng($('graph'), 'graph.png'));
    $('save-nodes').addEventListener('click', () => download('nodes.csv', 'text/csv', tableCsv($('node-table'))));
    $('save-summary').addEventListener('click', () => download('summary.csv', 'text/csv', tableCsv($('summary'))));
    $('save-summary-svg').addEventListener('click', () => download('summary.svg', 'image/svg+xml', svgText($('summary-chart'))));
    $('save-compare-svg').addEventListener('click', () => download('comparison.svg', 'image/svg+xml', svgText($('compare-chart'))));
    $('save-compare').addEventListener('click', () => download('comparison.csv', 'text/csv', state.compare.csv));
}

// A link may name a prepared run: ?example=F1.dat&cpus=4&buses=2&strategy=3&lang=en.
function openLink() {
    const query = new URLSearchParams(location.search);
    let added = 0;
    for (const name of query.getAll('example'))
        added += addExample(name) ? 1 : 0;
    for (const key of ['cpus', 'buses', 'strategy'])
        if (query.has(key))
            $(key).value = query.get(key);
    // A link whose examples are all refused keeps their message.
    if (added > 0)
        runModel();
}

async function start() {
    mvs = await createMvs();
    const query = new URLSearchParams(location.search);
    state.lang = query.get('lang') === 'en' ? 'en' : 'ru';
    $('language').value = state.lang;
    $('example').replaceChildren(...Object.keys(window.MVS_EXAMPLES).map((name) => element('option', {value: name}, name)));
    connect();
    applyTexts();
    openLink();
    // When the page (and a linked run) is shown, for the benchmark of the first run.
    document.body.dataset.readyAt = String(Math.round(performance.now()));
    document.body.dataset.ready = 'true';
}

start();
