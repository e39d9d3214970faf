// The cupping form: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Adicionar cupping',
      roast: 'Torra',
      roastPlaceholder: 'Escolha uma torra concluída',
      noRoasts: 'Ainda não há torras concluídas. Conclua primeiro uma torra em Torra em direto.',
      ctxBatch: 'Lote',
      ctxDate: 'Data',
      ctxOperator: 'Operador',
      ctxMachine: 'Máquina',
      date: 'Data',
      brewMethod: 'Método de preparação',
      scoring: 'Pontuação SCA',
      defectTaints: 'Defeitos ligeiros (chávenas)',
      defectFaults: 'Defeitos graves (chávenas)',
      notes: 'Notas de prova',
      save: 'Guardar cupping',
      defectInvalid: 'Chávenas inteiras, 0 ou mais',
      brewMethods: {
        cuppingBowl: 'Taça de prova',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Expresso',
        frenchPress: 'Prensa francesa',
      },
    },
  },
} satisfies typeof enGB
