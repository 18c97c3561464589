// Opens a settings page served by the real webnook in Debian's chromium, changes values in
// its forms, submits them, and checks that the saved files and the pages show the new values.
// Usage: node settings_page.test.js WEBNOOK_BINARY SOURCE_DIR
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [webnookBinary, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));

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

// A player's game directory with the shipped settings pages and configuration.
function makeGameDirectory(port) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'webnook-browser-'));
  fs.mkdirSync(path.join(dir, 'save'));
  for (const name of fs.readdirSync(path.join(sourceDir, 'save'))) {
    fs.copyFileSync(path.join(sourceDir, 'save', name), path.join(dir, 'save', name));
  }
  const config = fs.readFileSync(path.join(sourceDir, 'data', 'webnook.yml'), 'utf8');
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
    const base = `http://localhost:${port}/save/`;

    await page.goto(base + 'index.html');
    await Promise.all([page.waitForNavigation(), page.click('a[href="vantle.rc"]')]);
    assert.strictEqual(page.url(), base + 'vantle.rc');
    assert.strictEqual(await page.inputValue('#noSound'), '0');

    await page.selectOption('#noSound', '1');
    await page.selectOption('#stage', '4');
    await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
    assert.strictEqual(await page.inputValue('#noSound'), '1');
    assert.strictEqual(await page.inputValue('#stage'), '4');
    const game = fs.readFileSync(path.join(dir, 'save', 'vantle.rc'), 'utf8');
    assert.match(game, /^noSound 1$/m);
    assert.match(game, /^stage 4$/m);
    assert.match(game, /^# Your own settings/);

    await page.goto(base + 'key.conf');
    assert.strictEqual(await page.inputValue('#BUTTON_1'), 'KEY_z JOY_0');
    await page.fill('#BUTTON_1', 'KEY_a JOY_3');
    await Promise.all([page.waitForNavigation(), page.click('button[type=submit]')]);
    assert.strictEqual(await page.inputValue('#BUTTON_1'), 'KEY_a JOY_3');
    assert.strictEqual(await page.inputValue('#BUTTON_2'), 'KEY_x JOY_1');
    const keys = fs.readFileSync(path.join(dir, 'save', 'key.conf'), 'utf8');
    assert.match(keys, /^BUTTON_1 KEY_a JOY_3$/m);
    assert.match(keys, /^BUTTON_2 KEY_x JOY_1$/m);

    // A reload shows what the file holds now.
    await page.reload();
    assert.strictEqual(await page.inputValue('#BUTTON_1'), 'KEY_a JOY_3');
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
