// The cupping form: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Adicionar cupping',
      roast: 'Torra',
      roastPlaceholder: 'Escolha uma torra concluída',
      noRoasts: 'Ainda não há torras concluídas. Conclua primeiro uma torra em Torra ao vivo.',
      ctxBatch: 'Lote',
      ctxDate: 'Data',
      ctxOperator: 'Operador',
      ctxMachine: 'Máquina',
      date: 'Data',
      brewMethod: 'Método de preparo',
      scoring: 'Pontuação SCA',
      defectTaints: 'Defeitos leves (xícaras)',
      defectFaults: 'Defeitos graves (xícaras)',
      notes: 'Notas de prova',
      save: 'Salvar cupping',
      defectInvalid: 'Xícaras inteiras, 0 ou mais',
      brewMethods: {
        cuppingBowl: 'Tigela de prova',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Prensa francesa',
      },
    },
  },
} satisfies typeof enGB
