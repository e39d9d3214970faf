import { describe, expect, it } from 'vitest'
import { parseConnectionString } from './connectionString'

describe('parseConnectionString', () => {
  it.each([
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
  ])('%s', (_, text, expected) => {
    expect(parseConnectionString(text)).toEqual(expected)
  })
})
