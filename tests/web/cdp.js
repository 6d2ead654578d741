// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe): no
// network port, no packages beyond Node itself. Used by the DOM check and the page benchmark.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The flags every run of the browser gets: a fresh profile, nothing fetched or sent by the browser itself.
function browserFlags(profile, extra) {
  const flags = ['--headless=new', '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--disable-quic', '--disable-gpu', '--disable-breakpad', '--disable-features=Translate', '--password-store=basic',
                 '--user-data-dir=' + profile, ...extra];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');   // the sandbox refuses root
  return flags;
}

// A running browser and one page target in it.
class Browser {
  static async launch(extraFlags = [], windowSize = '1024,768') {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dt-chromium-'));
    const child = spawn('chromium', browserFlags(profile, ['--window-size=' + windowSize, ...extraFlags, 'about:blank']),
                        { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'], detached: true });
    const browser = new Browser(child, profile);
    const { targetInfos } = await browser.send('Target.getTargets');
    let page = targetInfos.find((t) => t.type === 'page');
    if (!page) page = { targetId: (await browser.send('Target.createTarget', { url: 'about:blank' })).targetId };
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.exited = false;
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
    child.on('error', (error) => this.failAll(new Error('chromium did not start: ' + error.message)));
    child.on('exit', () => { this.exited = true; this.failAll(new Error('chromium ended')); });
  }

  failAll(error) {
    for (const { reject } of this.pending.values()) reject(error);
    this.pending.clear();
  }

  // One protocol command, to the browser or (page = true) to the page's session.
  send(method, params = {}, page = false) {
    return this.sendTo(page ? this.session : undefined, method, params);
  }
  // One protocol command to a session (another target's), or to the browser without one.
  sendTo(sessionId, method, params = {}) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      if (this.exited) { reject(new Error('chromium ended')); return; }
      this.pending.set(id, { resolve, reject });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }
  page(method, params = {}) { return this.send(method, params, true); }
  on(listener) { this.listeners.push(listener); }

  // The value of an expression in the page (awaited if it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } =
        await this.page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error('in the page: ' + (exceptionDetails.exception?.description || exceptionDetails.text));
    return result.value;
  }

  // Evaluates until the expression is truthy; its value, or an error after timeoutMs.
  async waitFor(expression, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > deadline) throw new Error('timed out waiting for ' + expression);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async close() {
    if (!this.exited) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      process.kill(-this.child.pid, 'SIGTERM');   // the browser and its helpers, one process group
      await exited;
    }
    // The browser's helpers may still be writing to the profile for a moment after it ended.
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 30, retryDelay: 100 });
    } catch (error) {
      console.error('cdp.js: could not remove the profile ' + this.profile + ': ' + error.message);
    }
  }
}

module.exports = { Browser };
