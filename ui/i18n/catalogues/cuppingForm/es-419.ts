// The cupping form: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Agregar catación',
      roast: 'Tueste',
      roastPlaceholder: 'Elige un tueste terminado',
      noRoasts: 'Aún no hay tuestes terminados. Termina primero un tueste en Tueste en vivo.',
      ctxBatch: 'Lote',
      ctxDate: 'Fecha',
      ctxOperator: 'Operador',
      ctxMachine: 'Máquina',
      date: 'Fecha',
      brewMethod: 'Método de preparación',
      scoring: 'Puntuación SCA',
      defectTaints: 'Defectos leves (tazas)',
      defectFaults: 'Defectos graves (tazas)',
      notes: 'Notas de cata',
      save: 'Guardar catación',
      defectInvalid: 'Tazas enteras, 0 o más',
      brewMethods: {
        cuppingBowl: 'Tazón de cata',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Prensa francesa',
      },
    },
  },
} satisfies typeof enGB
