// The texts of Preferences' audit log section: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  subtitle:
    'Cada cambio en el inventario y la programación de tu tostaduría, desde Brovika y desde la web.',
  notConnectedTitle: 'Conéctate para ver el registro de auditoría',
  notConnectedText:
    'El registro de auditoría se guarda en Kalvetra. Conecta esta instalación de Brovika para obtener el historial.',
  filterPlaceholder: 'Todos los tipos de evento',
  refresh: 'Actualizar',
  cols: {
    when: 'Cuándo',
    event: 'Evento',
    details: 'Detalles',
    source: 'Origen',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Aún no hay entradas',
  emptyText:
    'En cuanto empieces a recibir café verde, programar tuestes y administrar lotes, cada cambio aparecerá aquí.',
  types: {
    receive: 'Verde recibido',
    lotUpdate: 'Lote editado',
    lotWriteoff: 'Baja de lote',
    lotDelete: 'Lote eliminado',
    beanUpsert: 'Grano agregado',
    supplierUpsert: 'Proveedor agregado',
    scheduleCreate: 'Tueste programado',
    scheduleWeighedOut: 'Tueste pesado',
  },
} satisfies typeof enGB
