// The page's figures: the optimal search of the eight 20-node tasks of bench/data (840 runs, the files read
// once a search) by the WebAssembly model in node and in headless Chromium, the first run of a linked
// page, and the page's size compressed.
// node bench/web/web-bench.mjs [WEB_BUILD]   (after web/build and npm ci in web/)
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = path.resolve(process.argv[2] ?? path.join(root, 'build-web'));
const site = path.join(build, 'site');
const require = createRequire(path.join(root, 'web/package.json'));
const puppeteer = require('puppeteer-core');
const rounds = 5;
const data = path.join(root, 'bench/data');
const tasks = fs.readdirSync(data).filter((n) => n.endsWith('.dat')).sort()
    .map((name) => ({name, bytes: [...fs.readFileSync(path.join(data, name))]}));

// The least of the rounds of each criterion's search, in milliseconds; runs where the model is.
function searchTimes(mvs, tasks, rounds) {
    const files = tasks.map((task) => {
        mvs.putFile(task.name, Uint8Array.from(task.bytes));
        return task.name;
    });
    const best = [];
    for (let criterion = 0; criterion < 3; ++criterion) {
        let least = Infinity;
        for (let k = 0; k < rounds; ++k) {
            const start = performance.now();
            const answer = JSON.parse(mvs.request(JSON.stringify({command: 'optimize', files, time: 65000, criterion})));
            least = Math.min(least, performance.now() - start);
            if (!answer.ok)
                throw new Error(answer.error);
        }
        best.push(Number(least.toFixed(1)));
    }
    return best;
}

const inNode = searchTimes(await require(path.join(site, 'mvs-web.js'))(), tasks, rounds);

const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--no-first-run'];
if (process.getuid?.() === 0)
    args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});
const page = await browser.newPage();
const url = pathToFileURL(path.join(site, 'index.html')).href;
const firstRuns = [];
for (let k = 0; k < rounds; ++k) {
    await page.goto(`${url}?example=F1.dat&cpus=4&buses=2&strategy=3`);
    await page.waitForSelector('body[data-ready="true"]');
    firstRuns.push(Number(await page.$eval('body', (b) => b.dataset.readyAt)));
}
const inChromium = await page.evaluate(`(${searchTimes})(mvs, ${JSON.stringify(tasks)}, ${rounds})`);
await browser.close();

let raw = 0, gzip = 0;
for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, {level: 9}).length;
}
console.log(JSON.stringify({search_ms_by_criterion: {node: inNode, chromium: inChromium},
                            first_run_ms: firstRuns, site_bytes: raw, site_gzip_bytes: gzip}, null, 1));
