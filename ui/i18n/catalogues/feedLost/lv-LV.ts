// The lost-feed banner and stale readouts: Latvian.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Nav rādījumu no {device}',
    age: 'Pēdējais rādījums pirms {seconds} s',
    detail: 'Grauzdēšanas pulkstenis turpina iet; grafikā paliek robs, līdz rādījumi atgriežas.',
    unknownDevice: 'grauzdētāja',
  },
} satisfies typeof enGB
