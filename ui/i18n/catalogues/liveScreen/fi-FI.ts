// The live roast screen's texts: the charge banner and the DROP dialog (Finnish).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Käynnistyi automaattisesti',
    detail:
      'Tunnistimme panostuksen klo {time} ({delta}°{unit} hyppy lämpötilasta {baseline}°{unit}). Säädä tarvittaessa.',
    adjust: 'Säädä',
    gotIt: 'Selvä',
  },
  dropDialog: {
    title: 'Punnitse paahto',
    text: 'Syötä paahdettu paino sulkeaksesi erän ja siirtääksesi sen paahdetun kahvin varastoon.',
    greenIn: 'Raakaa sisään',
    greenInvalid: 'Syötä paino, joka on yli 0',
    roastedOut: 'Paahdettua ulos',
    loss: '{pct} % paahtohävikki',
    agtronWhole: 'Agtron kokonaiset',
    agtronGround: 'Agtron jauhettu',
    notes: 'Muistiinpanot',
    skip: 'Ohita toistaiseksi',
    save: 'Tallenna ja päätä',
    saveFailed: 'Paahtoa ei tallennettu: {reason}. Se säilyy; yritä uudelleen.',
  },
  interruptedRoast: {
    title: 'Paahto keskeytyi',
    text: 'Brovika sulkeutui kesken paahdon. Sen käyrä ja tapahtumat säilyivät {elapsed} asti latauksesta. Viimeistele paahto punnitaksesi ja tallentaaksesi sen, tai hylkää se.',
    charged: 'Ladattu {time}',
    noDrop: 'Pudotusta ei merkitty: se asetetaan viimeiseen lukemaan.',
    finish: 'Viimeistele paahto',
    discard: 'Hylkää paahto',
    discardFailed: 'Paahtoa ei hylätty: {reason}',
  },
} satisfies typeof enGB
