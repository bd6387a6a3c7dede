// Writes the page's bundled data as scripts (so the page opens from disk too): the example task files of
// Grafs/, and the windows' texts with their English from translations/mvs_en.ts, by class and Russian text.
// node bundle.mjs SITE GRAFS TS
import fs from 'node:fs';
import path from 'node:path';

const [site, grafs, ts] = process.argv.slice(2);
fs.mkdirSync(site, {recursive: true});

const examples = {};
for (const name of fs.readdirSync(grafs).filter((n) => n.endsWith('.dat')).sort())
    examples[name] = fs.readFileSync(path.join(grafs, name), 'latin1');
// Task files are bytes (the old ones in CP1251); latin1 keeps each byte as one character for the model.
fs.writeFileSync(path.join(site, 'examples.js'),
                 `// The bundled example task files, each byte one character.\nwindow.MVS_EXAMPLES = ${JSON.stringify(examples)};\n`);

const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
                               .replace(/&apos;/g, "'").replace(/&#x([0-9a-fA-F]+);/g, (_, h) => String.fromCodePoint(parseInt(h, 16)))
                               .replace(/&amp;/g, '&');
const texts = {};
const xml = fs.readFileSync(ts, 'utf8');
for (const context of xml.matchAll(/<context>\s*<name>([^<]*)<\/name>([\s\S]*?)<\/context>/g)) {
    const table = (texts[context[1]] ??= {});
    for (const message of context[2].matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
        const source = /<source>([\s\S]*?)<\/source>/.exec(message[1]);
        const translation = /<translation[^>]*>([\s\S]*?)<\/translation>/.exec(message[1]);
        if (source && translation && !/<numerusform>/.test(translation[1]))
            table[unescape(source[1])] = unescape(translation[1]);
    }
}
fs.writeFileSync(path.join(site, 'window-texts.js'),
                 `// The windows' texts in English, by class and Russian text.\nwindow.MVS_WINDOW_TEXTS = ${JSON.stringify(texts)};\n`);
