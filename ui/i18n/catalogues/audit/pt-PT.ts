// The texts of Preferences' audit log section: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  subtitle: 'Cada alteração ao stock e ao plano da sua torrefação, a partir do Brovika e da web.',
  notConnectedTitle: 'Ligue-se para ver o registo de auditoria',
  notConnectedText:
    'O registo de auditoria está guardado no Kalvetra. Ligue esta instalação do Brovika para obter o histórico.',
  filterPlaceholder: 'Todos os tipos de evento',
  refresh: 'Atualizar',
  cols: {
    when: 'Quando',
    event: 'Evento',
    details: 'Detalhes',
    source: 'Origem',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Ainda não há registos',
  emptyText:
    'Assim que começar a receber café verde, planear torras e gerir lotes, cada alteração aparecerá aqui.',
  types: {
    receive: 'Verde recebido',
    lotUpdate: 'Lote editado',
    lotWriteoff: 'Abate de lote',
    lotDelete: 'Lote eliminado',
    beanUpsert: 'Grão adicionado',
    supplierUpsert: 'Fornecedor adicionado',
    scheduleCreate: 'Torra planeada',
    scheduleWeighedOut: 'Torra pesada',
  },
} satisfies typeof enGB
