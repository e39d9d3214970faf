// The cupping form: Finnish.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Lisää kuppaus',
      roast: 'Paahto',
      roastPlaceholder: 'Valitse valmis paahto',
      noRoasts: 'Valmiita paahtoja ei vielä ole. Vie ensin paahto loppuun Live-paahdossa.',
      ctxBatch: 'Erä',
      ctxDate: 'Päivä',
      ctxOperator: 'Käyttäjä',
      ctxMachine: 'Kone',
      date: 'Päivä',
      brewMethod: 'Valmistustapa',
      scoring: 'SCA-pisteytys',
      defectTaints: 'Sivumaut (kuppia)',
      defectFaults: 'Virheet (kuppia)',
      notes: 'Maistomuistiinpanot',
      save: 'Tallenna kuppaus',
      defectInvalid: 'Kokonaisia kuppeja, 0 tai enemmän',
      brewMethods: {
        cuppingBowl: 'Kuppauskulho',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Pressopannu',
      },
    },
  },
} satisfies typeof enGB
