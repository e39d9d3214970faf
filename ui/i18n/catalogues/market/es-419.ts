// The marketplace texts: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Vender',
    sellTooltip: 'Publicar este lote en el mercado de Kalvetra.',
    connectPrompt:
      'La venta se publica en Kalvetra. Conecte Brovika a su cuenta de Kalvetra para publicar este lote.',
    offlinePrompt:
      'Está en modo sin conexión. Vuelva a conectarse a Kalvetra para publicar este lote.',
    connect: 'Conectar con Kalvetra',
    reconnect: 'Volver a conectar',
    lot: 'Lote',
    onHand: 'disponibles',
    lotNotSynced:
      'Este lote aún no ha llegado a Kalvetra. Debe sincronizarse antes de que pueda publicarlo en el mercado. Observe el indicador de sincronización pendiente en el encabezado — cuando desaparezca, vuelva y publíquelo.',
    success:
      'Su lote ya está publicado en el mercado de Kalvetra. Los compradores lo verán al instante.',
    weight: 'Peso',
    pricePerKg: 'Precio por kg',
    exceeds: 'Solo puede publicar hasta {onHand} kg de este lote.',
    availableFrom: 'Disponible desde',
    availableFromHint:
      'Déjelo en blanco para disponible de inmediato (spot). Elija una fecha futura para una oferta a flote o a plazo.',
    clearDate: 'Borrar la fecha',
    notes: 'Notas para los compradores',
    notesPlaceholder: 'Opcional. Notas de cata, empaque, opciones de envío, etc.',
    submit: 'Publicar a la venta',
  },
  inMarket: {
    title: 'Publicado en el mercado',
    refresh: 'Actualizar',
    error: 'No se pudieron cargar sus ofertas. Inténtelo de nuevo.',
    offlineHint: 'Vuelva a conectarse a Kalvetra para ver sus ofertas activas en el mercado.',
    cols: {
      bean: 'Café',
      available: 'Disponible',
      price: 'Precio',
      shipsFrom: 'Envío desde',
      sold: 'Vendido',
    },
    availableNow: 'Disponible ahora',
    withdraw: 'Retirar',
    withdrawTooltip: 'Quitar esta oferta del mercado. El peso vuelve a su inventario disponible.',
  },
  buyGreen: {
    filters: {
      search: 'Buscar café, origen, productor…',
      allOrigins: 'Todos los orígenes',
      allProcesses: 'Todos los procesos',
      allShipFrom: 'Todos los países de envío',
    },
    loading: 'Cargando…',
    refresh: 'Actualizar',
    notPairedHint: 'Explorar es gratis. Vincule Brovika con Kalvetra para adquirir un lote.',
    error: 'No se pudieron cargar las ofertas. Inténtelo de nuevo en un momento.',
    cols: {
      coffee: 'Café',
      origin: 'Origen',
      process: 'Proceso',
      sca: 'SCA',
      available: 'Disponible',
      price: 'Precio',
    },
    procureAction: 'Adquirir',
    empty:
      'Ninguna oferta coincide con sus filtros en este momento. Vuelva más tarde o amplíe la búsqueda en Kalvetra.',
    emptyNotPaired:
      'Conecte Brovika a una cuenta de Kalvetra para ver las ofertas en vivo del mercado.',
    procure: {
      connectPrompt:
        'Adquirir envía un pedido al vendedor a través de Kalvetra. Primero conecte Brovika a su cuenta de Kalvetra.',
      offlinePrompt:
        'Está en modo sin conexión. Vuelva a conectarse a Kalvetra para hacer este pedido.',
      connect: 'Conectar con Kalvetra',
      reconnect: 'Volver a conectar',
      available: 'Disponible',
      price: 'Precio',
      success:
        'Pedido enviado a Kalvetra. El vendedor confirmará los detalles del envío por su parte.',
      amount: 'Cuánto comprar',
      exceeds: 'Solo hay {kg} kg disponibles en este lote.',
      estimatedTotal: 'Total estimado',
      notes: 'Notas para el vendedor',
      notesPlaceholder:
        'Opcional. Cualquier cosa que el vendedor deba saber sobre la entrega, el empaque o las muestras.',
      submit: 'Hacer pedido',
    },
  },
} satisfies typeof enGB
