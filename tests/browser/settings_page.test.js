// Opens the settings pages of the game folder, served by the real webnook, in Debian's
// chromium: changes values in their forms, submits them, and checks that the saved files and
// the pages show the new values, that a saved page says so, that the browser refuses to post a
// value the game could not read, and how a value set by hand and a refusal of the server show.
// Usage: node settings_page.test.js WEBNOOK_BINARY GAME_FOLDER
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [webnookBinary, gameFolder] = process.argv.slice(2).map((arg) => path.resolve(arg));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (tools/setup.sh test installs it)');
}

// A copy of the game folder (without its rendered sounds) on its own port.
function makeGameDirectory(port) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'webnook-browser-'));
  fs.cpSync(gameFolder, dir, {
    recursive: true,
    filter: (source) => path.relative(gameFolder, source) !== path.join('data', 'sounds'),
  });
  const config = fs.readFileSync(path.join(dir, 'webnook.yml'), 'utf8');
  assert.match(config, /Port: 8750/);
  fs.writeFileSync(path.join(dir, 'webnook.yml'),
                   config.replace('Port: 8750', `Port: ${port}`).replace(/Uptime: \d+/, 'Uptime: 300'));
  return dir;
}

function startServer(dir) {
  const server = childProcess.spawn(webnookBinary, [], { cwd: dir, stdio: ['ignore', 'pipe', 'inherit'] });
  let log = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('webnook did not start:\n' + log)), 20000);
    server.stdout.on('data', (chunk) => {
      log += chunk;
      if (log.includes('wait a socket using port')) {
        clearTimeout(timer);
        resolve({ server, log: () => log });
      }
    });
    server.once('exit', (code) => reject(new Error(`webnook ended with ${code}:\n${log}`)));
  });
}

async function main() {
  const port = await freePort();
  const dir = makeGameDirectory(port);
  const { server, log } = await startServer(dir);
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true });
  try {
    const page = await browser.newPage();
    const root = `http://localhost:${port}/`;
    const base = root + 'save/';
    const save = () => Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);

    await page.goto(root);
    await Promise.all([page.waitForNavigation(), page.click('a[href="/save/index.html"]')]);
    await Promise.all([page.waitForNavigation(), page.click('.cards a[href="/save/vantle.rc"]')]);
    assert.strictEqual(page.url(), base + 'vantle.rc');
    assert.strictEqual(await page.inputValue('#noSound'), '0');
    assert.strictEqual(await page.isVisible('#saved'), false);

    const lastStage = (await page.$$eval('#stage option', (options) => options.map((o) => o.value))).pop();
    await page.selectOption('#noSound', '1');
    await page.selectOption('#stage', lastStage);
    await page.selectOption('#rank', '1.0');
    await save();
    assert.strictEqual(page.url(), base + 'vantle.rc#saved');
    assert.strictEqual(await page.isVisible('#saved'), true);
    assert.strictEqual(await page.inputValue('#noSound'), '1');
    assert.strictEqual(await page.inputValue('#stage'), lastStage);
    assert.strictEqual(await page.inputValue('#rank'), '1.0');
    const game = fs.readFileSync(path.join(dir, 'save', 'vantle.rc'), 'utf8');
    assert.match(game, /^noSound 1$/m);
    assert.match(game, new RegExp(`^stage ${lastStage}$`, 'm'));
    assert.match(game, /^rank 1.0$/m);
    assert.match(game, /^# Your own settings/);

    // The browser itself refuses values the game could not read, and nothing is posted.
    const shipped = fs.readFileSync(path.join(dir, 'data', 'vantle.rc'), 'utf8');
    for (const [field, value] of [['#screenWidth', ''], ['#enemyInvTurn', '1.5'], ['#gameScreenX', '-3'],
                                  ['#sePlayerShot', 'two words']]) {
      await page.goto(root + 'data/vantle.rc');
      await page.fill(field, value);
      await page.click('button[type=submit]');
      assert.notStrictEqual(await page.$eval(field, (input) => input.validationMessage), '', field);
      assert.strictEqual(page.url(), root + 'data/vantle.rc', field);
    }
    assert.strictEqual(fs.readFileSync(path.join(dir, 'data', 'vantle.rc'), 'utf8'), shipped);
    await page.goto(root + 'data/vantle.rc');
    await page.fill('#playerSpeed', '4.5');
    await save();
    assert.strictEqual(await page.isVisible('#saved'), true);
    assert.match(fs.readFileSync(path.join(dir, 'data', 'vantle.rc'), 'utf8'), /^playerSpeed 4.5$/m);

    await page.goto(root + 'webnook.yml');
    assert.strictEqual(await page.inputValue('#Uptime'), '300');
    await page.fill('#Uptime', '200');
    await save();
    assert.strictEqual(await page.inputValue('#Uptime'), '200');
    assert.match(fs.readFileSync(path.join(dir, 'webnook.yml'), 'utf8'), /^Uptime: 200\r?$/m);

    await page.goto(base + 'key.conf');
    assert.strictEqual(await page.inputValue('#BUTTON_1'), 'KEY_z JOY_0');
    await page.fill('#BUTTON_1', 'KEY_a JOY_3');
    await save();
    assert.strictEqual(await page.inputValue('#BUTTON_1'), 'KEY_a JOY_3');
    assert.strictEqual(await page.inputValue('#BUTTON_2'), 'KEY_x JOY_1');
    const keys = fs.readFileSync(path.join(dir, 'save', 'key.conf'), 'utf8');
    assert.match(keys, /^BUTTON_1 KEY_a JOY_3$/m);
    assert.match(keys, /^BUTTON_2 KEY_x JOY_1$/m);

    // A reload shows what the file holds now.
    await page.reload();
    assert.strictEqual(await page.inputValue('#BUTTON_1'), 'KEY_a JOY_3');

    // A key name the game does not know, or none at all, is refused by the browser at the field
    // and, sent past the browser's own check, by the server with the same reading of the pattern.
    for (const [value, problem] of [['KEY_nosuchkey', /does not have the form the page asks for/],
                                    ['', /must be filled in/]]) {
      await page.goto(base + 'key.conf');
      await page.fill('#BUTTON_6', value);
      await page.click('button[type=submit]');
      assert.notStrictEqual(await page.$eval('#BUTTON_6', (input) => input.validationMessage), '', value);
      assert.strictEqual(page.url(), base + 'key.conf', value);
      await page.$eval('form', (form) => { form.noValidate = true; });
      await save();
      assert.strictEqual(await page.textContent('h1'), 'Not saved', value);
      assert.strictEqual(await page.textContent('section h2'), 'Quit');
      assert.match(await page.textContent('section p'), problem);
    }
    assert.match(fs.readFileSync(path.join(dir, 'save', 'key.conf'), 'utf8'), /^BUTTON_6 KEY_escape$/m);

    // A value set by hand that the page offers no choice for shows as its own choice, and Save
    // keeps it.
    fs.writeFileSync(path.join(dir, 'save', 'vantle.rc'), 'rank 0.6\nnoSound 0\n');
    await page.goto(base + 'vantle.rc');
    assert.strictEqual(await page.inputValue('#rank'), '0.6');
    assert.strictEqual(await page.$eval('#rank', (select) => select.selectedOptions[0].textContent),
                       '0.6 (set by hand)');
    await page.selectOption('#noSound', '1');
    await save();
    assert.match(fs.readFileSync(path.join(dir, 'save', 'vantle.rc'), 'utf8'), /^rank 0.6\nnoSound 1\n/);

    // What the server refuses comes back as a page in the same look, naming the field, whose
    // way back returns to the form with what was typed.
    const before = fs.readFileSync(path.join(dir, 'save', 'vantle.rc'), 'utf8');
    await page.goto(base + 'vantle.rc');
    await page.selectOption('#noSound', '0');
    await page.$eval('#stage', (select) => { select.add(new Option('Stage 99', '99', true, true)); });
    await save();
    assert.strictEqual(await page.textContent('h1'), 'Not saved');
    assert.strictEqual(await page.textContent('section h2'), 'First stage');
    assert.match(await page.textContent('section p'), /stage must be one of the page's choices/);
    assert.strictEqual(await page.$eval('section', (s) => getComputedStyle(s).borderRadius), '14px');
    await Promise.all([page.waitForNavigation(), page.click('a.button')]);
    assert.strictEqual(page.url(), base + 'vantle.rc');
    assert.strictEqual(await page.inputValue('#noSound'), '0', 'the typed value is kept');
    assert.strictEqual(fs.readFileSync(path.join(dir, 'save', 'vantle.rc'), 'utf8'), before);
    console.log('browser settings test passed');
  } catch (error) {
    console.error(log());
    throw error;
  } finally {
    await browser.close();
    server.kill('SIGTERM');
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
