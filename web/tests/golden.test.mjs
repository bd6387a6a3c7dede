// The golden cases of run, sweep, optimize and compare answered by the WebAssembly model in node: mvs-cli
// built with emscripten prints what the desktop tool pinned, and the page's binding gives the same objects.
// MVS_WEB_BUILD names the browser's build folder (build-web beside the sources by default).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import {createRequire} from 'node:module';
import path from 'node:path';
import {describe, test, before} from 'node:test';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.MVS_WEB_BUILD ?? path.join(root, 'build-web');
const goldenFolder = path.join(root, 'tests/golden');
const studies = new Set(['run', 'sweep', 'optimize', 'compare']);

const readIf = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '');

const cases = fs.readdirSync(goldenFolder).sort().flatMap((name) => {
    const cmd = path.join(goldenFolder, name, 'cmd');
    if (!fs.existsSync(cmd))
        return [];
    const args = fs.readFileSync(cmd, 'utf8').split('\n').filter((line) => line !== '');
    if (!studies.has(args[0]))
        return [];
    const folder = path.join(goldenFolder, name);
    return [{
        name, args,
        stdout: readIf(path.join(folder, 'expected.txt')) + readIf(path.join(folder, 'expected.json')),
        stderr: readIf(path.join(folder, 'expected.err')),
        exit: Number(readIf(path.join(folder, 'exit')).trim() || 0),
    }];
});

describe('mvs-cli in WebAssembly prints what the golden cases pin', () => {
    test('there are cases of every study', () => {
        assert.deepEqual(new Set(cases.map((c) => c.args[0])), studies);
    });
    for (const golden of cases)
        test(golden.name, () => {
            const result = spawnSync(process.execPath, [path.join(build, 'mvs-cli.js'), ...golden.args],
                                     {cwd: root, encoding: 'utf8'});
            assert.equal(result.stdout, golden.stdout);
            assert.equal(result.stderr, golden.stderr);
            assert.equal(result.status, golden.exit);
        });
});

// The request the page would make for a golden command line, its files kept under their bare names.
function RequestOf(args) {
    const request = {command: args[0], files: [], lang: 'ru'};
    const numbers = {'--cpus': 'cpus', '--buses': 'buses', '--strategy': 'strategy', '--time': 'time',
                     '--criterion': 'criterion'};
    let json = false, csv = false;
    for (let k = 1; k < args.length; ++k) {
        const arg = args[k];
        if (arg in numbers)
            request[numbers[arg]] = Number(args[++k]);
        else if (arg === '--priorities')
            request.priorities = args[++k].split(',').map(Number);
        else if (arg === '--curve')
            request.curve = args[++k];
        else if (arg === '--lang')
            request.lang = args[++k];
        else if (arg === '--json')
            json = true;
        else if (arg === '--csv')
            csv = true;
        else
            request.files.push(arg);
    }
    return {request, json, csv};
}

describe('the page\'s binding answers the golden cases alike', () => {
    let mvs;
    before(async () => {
        const require = createRequire(import.meta.url);
        mvs = await require(path.join(build, 'mvs-web.js'))();
    });
    for (const golden of cases.filter((c) => c.exit === 0))
        test(golden.name, () => {
            const {request, json, csv} = RequestOf(golden.args);
            request.files = request.files.map((file) => {
                const name = path.basename(file);
                assert.ok(mvs.putFile(name, fs.readFileSync(path.join(root, file))));
                return name;
            });
            const answer = JSON.parse(mvs.request(JSON.stringify(request)));
            assert.equal(answer.ok, true, answer.error);
            // What the page gets besides what mvs-cli prints.
            const {report, csv: table, ...object} = answer.result;
            if (request.command === 'run') {
                delete object.diagram;
                delete object.one_processor_time;
                delete object.texts;
            }
            if (json)
                assert.deepEqual(object, JSON.parse(golden.stdout));
            else
                assert.equal(csv ? table : report, golden.stdout);
            assert.deepEqual(answer.warnings, golden.stderr.split('\n').filter((l) => l).map(
                (line) => line.replace(/^mvs-cli: /, '')));
        });
});

describe('the page\'s generator makes the graphs mvs-cli generate makes', () => {
    let mvs;
    before(async () => {
        const require = createRequire(import.meta.url);
        mvs = await require(path.join(build, 'mvs-web.js'))();
    });
    // Every family, with a node count where it takes one.
    const families = [{family: 'chain', seed: 7, nodes: 8}, {family: 'fork-join', seed: 2}, {family: 'in-tree', seed: 3},
                      {family: 'out-tree', seed: 4}, {family: 'diamond', seed: 5}, {family: 'gaussian', seed: 6},
                      {family: 'fft', seed: 3}, {family: 'random', seed: 11, nodes: 20}];
    for (const {family, seed, nodes} of families)
        test(`${family}, seed ${seed}${nodes ? `, ${nodes} nodes` : ''}`, () => {
            const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mvs-generate-'));
            const args = ['generate', '--family', family, '--seed', String(seed), '--out', folder,
                          ...(nodes ? ['--nodes', String(nodes)] : [])];
            const result = spawnSync(process.execPath, [path.join(build, 'mvs-cli.js'), ...args], {cwd: root, encoding: 'utf8'});
            assert.equal(result.status, 0, result.stderr);
            const answer = JSON.parse(mvs.request(JSON.stringify({command: 'generate', family, seed, ...(nodes ? {nodes} : {})})));
            assert.equal(answer.ok, true, answer.error);
            assert.equal(answer.result.text, fs.readFileSync(path.join(folder, `${family}-${seed}-1.dat`), 'utf8'));
            fs.rmSync(folder, {recursive: true});
        });
});

describe('the time diagram\'s boxes cover what each device did, tick for tick', () => {
    let mvs;
    before(async () => {
        const require = createRequire(import.meta.url);
        mvs = await require(path.join(build, 'mvs-web.js'))();
    });
    for (const golden of cases.filter((c) => c.exit === 0 && c.args[0] === 'run'))
        test(golden.name, () => {
            const {request} = RequestOf(golden.args);
            request.files = request.files.map((file) => {
                mvs.putFile(path.basename(file), fs.readFileSync(path.join(root, file)));
                return path.basename(file);
            });
            const run = JSON.parse(mvs.request(JSON.stringify(request))).result;
            const devices = [...run.cpu_devices.map((d, k) => ['cpu', k + 1, k + 1, d]),
                             ...run.bus_devices.map((d, k) => ['bus', k + 1, run.cpus + k + 1, d])];
            for (const [kind, number, row, device] of devices) {
                // Tick -> "task/node/status" from the time line, and from the boxes.
                const busy = new Map();
                for (const [from, to, task, node, status] of device.timeline)
                    for (let t = from; t <= to; ++t)
                        if (status !== 1)
                            busy.set(t, `${task}/${node}/${status}`);
                const boxed = new Map();
                for (const box of run.diagram.boxes.filter((b) => b.kind === kind && b.device === number)) {
                    assert.equal(box.row, row);
                    assert.equal(box.width, run.diagram.tick_width * (box.to - box.from + 1));
                    for (let t = box.from; t <= box.to; ++t) {
                        assert.ok(!boxed.has(t), `${kind} ${number}: tick ${t} in two boxes`);
                        boxed.set(t, `${box.task}/${box.node}/${box.waiting ? 2 : 0}`);
                    }
                }
                assert.deepEqual(boxed, busy, `${kind} ${number}`);
            }
            assert.equal(run.diagram.width, run.diagram.left + run.diagram.tick_width * run.total_time + 30);
        });
});
