import { describe, expect, it } from 'vitest'
import { connectionStringProblem, parseConnectionString } from './connectionString'

const CASES: [string, string, { token: string; host: string } | null][] = [
  [
    'blanks around it and one trailing slash',
    '  kalvetra://kalvetra_abc123@127.0.0.1:43210/ \n',
    { token: 'kalvetra_abc123', host: '127.0.0.1:43210' },
  ],
  [
    'a named host',
    'kalvetra://kalvetra_A-z_09@acme.kalvetra.com',
    { token: 'kalvetra_A-z_09', host: 'acme.kalvetra.com' },
  ],
  [
    'a host with a port',
    'kalvetra://kalvetra_x@localhost:8080',
    { token: 'kalvetra_x', host: 'localhost:8080' },
  ],
  ['a second slash', 'kalvetra://kalvetra_abc@acme.kalvetra.com//', null],
  ['a path after the host', 'kalvetra://kalvetra_abc@acme.kalvetra.com/api', null],
  ['a token without the prefix', 'kalvetra://abc123@acme.kalvetra.com', null],
  ['nothing after the prefix', 'kalvetra://kalvetra_@acme.kalvetra.com', null],
  ['a dot in the token', 'kalvetra://kalvetra_ab.c@acme.kalvetra.com', null],
  ['a plus in the token', 'kalvetra://kalvetra_ab+c@acme.kalvetra.com', null],
  ['no host', 'kalvetra://kalvetra_abc@', null],
  ['another scheme', 'https://kalvetra_abc@acme.kalvetra.com', null],
  ['the scheme in capitals', 'KALVETRA://kalvetra_abc@acme.kalvetra.com', null],
  ['an empty text', '', null],
]

describe('parseConnectionString', () => {
  it.each(CASES)('%s', (_, text, expected) => {
    expect(parseConnectionString(text)).toEqual(expected)
  })
})

describe('connectionStringProblem', () => {
  // The reason shown beside the field must never call a parsable text wrong, nor miss one
  it.each(CASES)('%s: a problem exactly when it does not parse', (_, text, expected) => {
    expect(connectionStringProblem(text) === null).toBe(expected !== null)
  })

  it.each([
    ['hello', 'scheme'],
    ['   ', 'empty'],
    ['kalvetra:/acme', 'scheme'],
    ['kalvetra://', 'token'],
    ['kalvetra://abc123@acme.kalvetra.com', 'token'],
    ['kalvetra://kalvetra_ab.c@acme.kalvetra.com', 'token'],
    ['kalvetra://kalvetra_abc', 'host'],
    ['kalvetra://kalvetra_abc@', 'host'],
    ['kalvetra://kalvetra_abc@acme kalvetra.com', 'host'],
    ['kalvetra://kalvetra_abc@acme.kalvetra.com/api', 'path'],
    ['kalvetra://kalvetra_abc@acme.kalvetra.com//', 'path'],
  ])('%j is wrong in its %s', (text, problem) => {
    expect(connectionStringProblem(text)).toBe(problem)
  })
})
