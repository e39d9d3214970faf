// The live roast screen's texts: the charge banner and the DROP dialog (Estonian).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Käivitus automaatselt',
    detail:
      'Tuvastasime laadimise kell {time} ({delta}°{unit} hüpe alates {baseline}°{unit}). Vajadusel kohandage.',
    adjust: 'Kohanda',
    gotIt: 'Selge',
  },
  dropDialog: {
    title: 'Röstitud kohvi kaalumine',
    text: 'Sisestage röstitud kaal, et partii sulgeda ja röstitud kohvi laoseisu viia.',
    greenIn: 'Roheline sisse',
    greenInvalid: 'Sisestage kaal üle 0',
    roastedOut: 'Röstitud välja',
    loss: '{pct}% röstikadu',
    agtronWhole: 'Agtron terad',
    agtronGround: 'Agtron jahvatatud',
    notes: 'Märkmed',
    skip: 'Jäta praegu vahele',
    save: 'Salvesta ja lõpeta',
    saveFailed: 'Röstimist ei salvestatud: {reason}. See on alles; proovige uuesti.',
  },
  interruptedRoast: {
    title: 'Röstimine katkes',
    text: 'Brovika suleti röstimise ajal. Selle kõver ja sündmused säilitati kuni {elapsed} pärast laadimist. Lõpetage röstimine, et see kaaluda ja salvestada, või loobuge sellest.',
    charged: 'Laaditud {time}',
    noDrop: 'Väljalaadimist ei märgitud: see võetakse viimase näidu ajal.',
    finish: 'Lõpeta röstimine',
    discard: 'Loobu röstimisest',
    discardFailed: 'Röstimisest ei loobutud: {reason}',
  },
} satisfies typeof enGB
