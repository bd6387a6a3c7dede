// The page in headless Chromium (the system's, through puppeteer-core): it opens from disk, a bundled
// example's run shows what the desktop mvs-cli gives, a bad file shows the desktop program's message, the
// texts follow the language, and the accessibility tree names every control, holds real tables and lets the
// diagram's boxes be reached from the keyboard.
// MVS_WEB_BUILD names the browser's build folder (build-web by default), MVS_CLI the desktop mvs-cli.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.MVS_WEB_BUILD ?? path.join(root, 'build-web');
const cli = process.env.MVS_CLI ?? path.join(root, 'build/mvs-cli');
const site = pathToFileURL(path.join(build, 'site/index.html')).href;

function chromium() {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
        for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
            const file = path.join(folder, name);
            if (fs.existsSync(file))
                return file;
        }
    throw new Error('no chromium on PATH');
}

function desktop(args, cwd = root) {
    const result = spawnSync(cli, args, {cwd, encoding: 'utf8'});
    return {stdout: result.stdout, stderr: result.stderr, status: result.status};
}

let browser;
before(async () => {
    const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run'];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
});
after(async () => browser?.close());

async function open(query = '') {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    await page.goto(site + query);
    await page.waitForSelector('body[data-ready="true"]', {timeout: 20000});
    page.errors = errors;
    return page;
}

const cellsOf = (page, id) => page.$$eval(`#${id} tbody tr`, (rows) => rows.map((row) => [...row.cells].map((c) => c.textContent)));

// Each bundled example on its own configuration, as a course page would link it.
const examples = fs.readdirSync(path.join(root, 'Grafs')).filter((n) => n.endsWith('.dat')).sort()
    .map((name, k) => ({name, cpus: 1 + (k % 5), buses: k % 4 === 0 ? 0 : 1 + (k % 3), strategy: k % 4}));

describe('a link runs a bundled example as the desktop mvs-cli does', () => {
    for (const example of examples)
        test(`${example.name} on ${example.cpus} processors, ${example.buses} buses, strategy ${example.strategy}`, async () => {
            const config = ['--cpus', String(example.cpus), '--buses', String(example.buses), '--strategy', String(example.strategy),
                            `Grafs/${example.name}`];
            const json = desktop(['run', '--json', ...config]);
            const page = await open(`?example=${example.name}&cpus=${example.cpus}&buses=${example.buses}&strategy=${example.strategy}`);
            if (json.status !== 0) {
                // A run the model refuses (an arc with no bus) shows the tool's message.
                const message = await page.$eval('#message', (box) => box.textContent);
                assert.ok(message.includes(json.stderr.replace(/^mvs-cli: /, '').trim()), message);
                await page.close();
                return;
            }
            const expected = JSON.parse(json.stdout);
            assert.equal(await page.$eval('#total-time', (o) => o.textContent), String(expected.total_time));
            // Loads as the report writes them: "#k  processor  bus".
            const loads = desktop(['run', ...config]).stdout.split('\n').filter((line) => /^#\d/.test(line))
                .map((line) => line.trim().split(/\s+/));
            const shown = (await cellsOf(page, 'loads')).map((row) => row.filter((cell) => cell !== ''));
            assert.deepEqual(shown, loads);
            const nodes = expected.tasks.flatMap((task) => task.nodes.map((n) => [task.name, n.node, n.cpu, n.start, n.end].map(String)));
            assert.deepEqual(await cellsOf(page, 'node-table'), nodes);
            assert.deepEqual(page.errors, []);
            await page.close();
        });
});

describe('the page as a student meets it', () => {
    test('a file with errors shows the desktop program\'s message and is not added', async () => {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mvs-web-'));
        const cases = [{name: 'bad.dat', text: 'this is not\na task file\n'},
                       {name: 'heavy.dat', text: fs.readFileSync(path.join(root, 'tests/cli/data/overflow.dat'), 'latin1')}];
        const page = await open();
        for (const one of cases) {
            fs.writeFileSync(path.join(folder, one.name), one.text, 'latin1');
            const expected = desktop(['graph', one.name], folder);
            assert.equal(expected.status, 1);
            const input = await page.$('#file-input');
            await input.uploadFile(path.join(folder, one.name));
            await page.waitForFunction(() => document.querySelector('#message').textContent !== '');
            const message = await page.$eval('#message p', (p) => p.textContent);
            assert.equal(message, expected.stderr.replace(/^mvs-cli: /, '').trim());
            assert.deepEqual(await cellsOf(page, 'task-table'), []);
        }
        fs.rmSync(folder, {recursive: true});
        await page.close();
    });

    test('a file read with slips is added with the remarks mvs-cli check lists', async () => {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mvs-web-'));
        fs.writeFileSync(path.join(folder, 'slip.dat'), '3\r\n0  2 3\r\n0 0 1\r\n0 0 0\r\n10 b\r\n');
        const expected = desktop(['check', 'slip.dat'], folder).stdout.trim().split('\n').map((line) => line.replace(/^slip\.dat:/, ''));
        assert.ok(expected.length >= 3);
        const page = await open();
        await (await page.$('#file-input')).uploadFile(path.join(folder, 'slip.dat'));
        await page.waitForFunction(() => document.querySelectorAll('#task-table tbody tr').length === 1);
        assert.deepEqual(await page.$$eval('#remarks li', (items) => items.map((i) => i.textContent)), expected);
        assert.equal(await page.$eval('#message', (m) => m.textContent), '');
        fs.rmSync(folder, {recursive: true});
        await page.close();
    });

    test('a link to an example that is not bundled says so as mvs-cli does', async () => {
        const page = await open('?example=missing.dat&cpus=2&buses=1&strategy=0');
        const expected = desktop(['graph', 'missing.dat'], os.tmpdir()).stderr.replace(/^mvs-cli: /, '').trim();
        assert.equal(await page.$eval('#message p', (p) => p.textContent), expected);
        await page.close();
    });

    test('English follows lang=en: the windows\' texts and the model\'s names', async () => {
        const page = await open('?example=F1.dat&cpus=4&buses=2&strategy=3&lang=en');
        assert.equal(await page.$eval('html', (h) => h.lang), 'en');
        assert.equal(await page.$eval('#run-heading', (h) => h.textContent), 'Time diagram');
        const strategy = await page.$eval('#strategy', (s) => s.selectedOptions[0].textContent);
        assert.equal(strategy, desktop(['run', '--cpus', '4', '--buses', '2', '--strategy', '3', 'Grafs/F1.dat', '--lang', 'en'])
            .stdout.match(/^Strategy : (.*)$/m)[1]);
        const events = () => page.$$eval('#events li', (items) => items.map((i) => i.textContent));
        assert.equal((await events())[0], 'Tick 0');
        // The next event's tick shows the events mvs-cli trace gives for it.
        await page.click('#next-event');
        const tick = await page.$eval('#tick-value', (o) => o.textContent);
        const trace = desktop(['trace', '--json', '--cpus', '4', '--buses', '2', '--strategy', '3', '--from', tick, '--to', tick,
                               'Grafs/F1.dat', '--lang', 'en']).stdout.split('\n').filter((l) => l).map((l) => JSON.parse(l).text);
        assert.ok(trace.length > 0);
        assert.deepEqual(await events(), trace);
        await page.click('#previous-event');
        assert.equal(await page.$eval('#tick-value', (o) => o.textContent), '0');
        await page.close();
    });

    test('the summary, the search and the comparison answer as mvs-cli', async () => {
        const page = await open('?example=F1.dat&example=tree.dat&cpus=2&buses=1&strategy=1');
        await page.click('#sweep');
        const sweep = JSON.parse(desktop(['sweep', '--json', '--strategy', '1', 'Grafs/F1.dat', 'Grafs/tree.dat']).stdout);
        const rows = await cellsOf(page, 'summary');
        assert.deepEqual(rows, sweep.times.map((row, k) => [String(k + 1), ...row.map(String)]));
        await page.click('#search');
        const search = desktop(['optimize', '--time', '200', '--criterion', '0', 'Grafs/F1.dat', 'Grafs/tree.dat']).stdout;
        assert.equal(await page.$eval('#search-result', (p) => p.textContent), search);
        await page.click('#compare');
        const compare = desktop(['compare', '--cpus', '2', '--buses', '1', 'Grafs/F1.dat', 'Grafs/tree.dat']).stdout;
        assert.equal(await page.$eval('#compare-report', (p) => p.textContent), compare);
        await page.close();
    });
});

// Every node of the accessibility tree, depth first.
function* walk(node) {
    yield node;
    for (const child of node.children ?? [])
        yield* walk(child);
}

describe('accessibility', () => {
    test('controls are labelled, tables are tables, boxes are reached from the keyboard', async () => {
        const page = await open('?example=F1.dat&cpus=2&buses=1&strategy=0');
        await page.click('#sweep');
        const tree = await page.accessibility.snapshot({interestingOnly: false});
        const nodes = [...walk(tree)];
        const controls = ['button', 'combobox', 'spinbutton', 'checkbox', 'slider', 'textbox'];
        const unnamed = nodes.filter((n) => controls.includes(n.role) && !(n.name ?? '').trim());
        assert.deepEqual(unnamed.map((n) => n.role), []);
        const tables = nodes.filter((n) => n.role === 'table');
        assert.ok(tables.length >= 5, `tables: ${tables.length}`);
        for (const table of tables) {
            assert.ok(table.name, 'a table is named by its heading');
            const roles = new Set([...walk(table)].map((n) => n.role));
            assert.ok(roles.has('columnheader'), `${table.name} has column headers`);
        }
        const node = nodes.find((n) => n.role === 'table' && n.name === 'Распределение узлов');
        assert.ok([...walk(node)].some((n) => n.role === 'rowheader' || n.role === 'cell'));
        // The boxes: spoken as device, task, node and ticks; Enter puts the tick cursor on the box's start.
        const boxes = nodes.filter((n) => ['img', 'image'].includes(n.role) && /^Процессор \d+: задача/.test(n.name ?? ''));
        assert.equal(boxes[0].name, 'Процессор 1: задача F1.dat, узел 1, такты 1–10');
        // From the last control above the diagram, Tab reaches the first box, the arrows the next ones, and
        // Tab again leaves the diagram (one tab stop for all its boxes).
        await page.focus('#save-diagram-png');
        await page.keyboard.press('Tab');
        const label = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
        assert.equal(await label(), boxes[0].name);
        await page.keyboard.press('ArrowRight');
        assert.equal(await label(), boxes[1].name);
        await page.keyboard.press('ArrowDown');
        assert.match(await label(), /^Процессор 2: /);
        await page.keyboard.press('ArrowUp');
        assert.match(await label(), /^Процессор 1: /);
        await page.keyboard.press('Enter');
        const from = await page.evaluate(() => document.activeElement.dataset.from);
        assert.equal(await page.$eval('#tick-value', (o) => o.textContent), from);
        assert.notEqual(from, '0');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'tick');
        await page.close();
    });
});

test('a DOT file is refused in the page with a word on why', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mvs-web-'));
    fs.writeFileSync(path.join(folder, 'g.dot'), 'digraph g { a -> b }\n');
    const page = await open();
    await (await page.$('#file-input')).uploadFile(path.join(folder, 'g.dot'));
    await page.waitForFunction(() => document.querySelector('#message').textContent !== '');
    assert.match(await page.$eval('#message p', (p) => p.textContent), /DOT/);
    fs.rmSync(folder, {recursive: true});
    await page.close();
});

describe('files in and out', () => {
    test('dropped task files are added, past eight with the main window\'s word', async () => {
        const page = await open();
        const names = fs.readdirSync(path.join(root, 'Grafs')).filter((n) => n.endsWith('.dat')).sort();
        const files = names.map((name) => ({name, bytes: [...fs.readFileSync(path.join(root, 'Grafs', name))]}));
        await page.evaluate((files) => {
            const transfer = new DataTransfer();
            for (const file of files)
                transfer.items.add(new File([Uint8Array.from(file.bytes)], file.name));
            document.querySelector('#drop-zone').dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
        }, files);
        await page.waitForFunction(() => document.querySelector('#message').textContent !== '');
        assert.deepEqual((await cellsOf(page, 'task-table')).map((row) => row[0]), names.slice(0, 8));
        assert.equal(await page.$eval('#message p', (p) => p.textContent),
                     `В наборе уже 8 задач: задача «${names[8]}» не добавлена`);
        await page.close();
    });

    test('the diagram and the graph are saved as SVG and PNG, the tables as CSV', async () => {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mvs-web-saved-'));
        const page = await open('?example=F1.dat&cpus=2&buses=1&strategy=0');
        const session = await page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
        const saved = async (button, name) => {
            await page.click(button);
            const file = path.join(folder, name);
            for (let k = 0; k < 100 && !fs.existsSync(file); ++k)
                await new Promise((resolve) => setTimeout(resolve, 50));
            return fs.readFileSync(file);
        };
        const diagram = (await saved('#save-diagram-svg', 'diagram.svg')).toString();
        assert.ok(/^<svg [^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/.test(diagram), 'an SVG document');
        const boxes = await page.$$eval('#diagram .box', (b) => b.length);
        assert.equal((diagram.match(/class="box"/g) ?? []).length, boxes);
        assert.match((await saved('#save-graph-svg', 'graph.svg')).toString(), /<circle/);
        for (const [button, name] of [['#save-diagram-png', 'diagram.png'], ['#save-graph-png', 'graph.png']])
            assert.deepEqual([...(await saved(button, name)).subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);
        const nodes = JSON.parse(desktop(['run', '--json', '--cpus', '2', '--buses', '1', '--strategy', '0', 'Grafs/F1.dat']).stdout)
            .tasks[0].nodes.map((n) => ['F1.dat', n.node, n.cpu, n.start, n.end].join(','));
        assert.deepEqual((await saved('#save-nodes', 'nodes.csv')).toString().trim().split('\n').slice(1), nodes);
        await page.click('#compare');
        const compare = desktop(['compare', '--csv', '--cpus', '2', '--buses', '1', 'Grafs/F1.dat']).stdout;
        assert.equal((await saved('#save-compare', 'comparison.csv')).toString(), compare);
        fs.rmSync(folder, {recursive: true});
        await page.close();
    });
});

test('every text of the page has its English, from the windows\' translation or the page\'s own table', async () => {
    const page = await open();
    const source = fs.readFileSync(path.join(root, 'web/page/app.js'), 'utf8');
    const html = fs.readFileSync(path.join(root, 'web/page/index.html'), 'utf8');
    const texts = [...source.matchAll(/tr\('(\w+)', '((?:[^'\\]|\\.)*)'\)/g), ...html.matchAll(/data-text="(\w+)\|([^"]*)"/g)]
        .map((m) => [m[1], m[2].replace(/\\n/g, '\n')]);
    assert.ok(texts.length > 50, `${texts.length} texts found`);
    const missing = await page.evaluate((texts) => texts.filter(([context, text]) => {
        const english = context === 'Page' ? PAGE_TEXTS[text] : window.MVS_WINDOW_TEXTS[context]?.[text];
        return english === undefined || english === '';
    }), texts);
    assert.deepEqual(missing, []);
    await page.close();
});
