'use strict';
// The converted holidays of a few countries with weekday, Easter and substitute rules, against
// date-holidays itself; the full comparison of every country is check-feiertage.js.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const installed = fs.existsSync(path.join(__dirname, '..', 'node_modules', 'date-holidays', 'data', 'holidays.json'));

test('converted holidays fall on the days date-holidays computes', { skip: !installed && 'tools/import/node_modules missing (npm ci)' }, () => {
  const { check } = require('../check-feiertage');
  const r = check(1990, 2030, true, ['DE', 'AT', 'CH', 'US', 'GB', 'AU', 'SE']);
  assert.deepStrictEqual(r.differences, []);
  assert.ok(r.agree > 100);
});
