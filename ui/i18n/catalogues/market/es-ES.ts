// The marketplace texts: Spanish (Spain).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Vender',
    sellTooltip: 'Publicar este lote en el mercado de Kalvetra.',
    connectPrompt:
      'La venta se publica en Kalvetra. Conecta Brovika a tu cuenta de Kalvetra para publicar este lote.',
    offlinePrompt:
      'Estás en modo sin conexión. Vuelve a conectarte a Kalvetra para publicar este lote.',
    connect: 'Conectar con Kalvetra',
    reconnect: 'Volver a conectar',
    lot: 'Lote',
    onHand: 'disponibles',
    lotNotSynced:
      'Este lote aún no ha llegado a Kalvetra. Debe sincronizarse antes de que puedas publicarlo en el mercado. Observa el indicador de sincronización pendiente en la cabecera — cuando desaparezca, vuelve y publícalo.',
    success:
      'Tu lote ya está publicado en el mercado de Kalvetra. Los compradores lo verán al instante.',
    weight: 'Peso',
    pricePerKg: 'Precio por kg',
    exceeds: 'Solo puedes publicar hasta {onHand} kg de este lote.',
    availableFrom: 'Disponible desde',
    availableFromHint:
      'Déjalo en blanco para disponible de inmediato (spot). Elige una fecha futura para una oferta a flote o a plazo.',
    clearDate: 'Borrar la fecha',
    notes: 'Notas para los compradores',
    notesPlaceholder: 'Opcional. Notas de cata, embalaje, opciones de envío, etc.',
    submit: 'Publicar a la venta',
  },
  inMarket: {
    title: 'Publicado en el mercado',
    refresh: 'Actualizar',
    error: 'No se pudieron cargar tus ofertas. Inténtalo de nuevo.',
    offlineHint: 'Vuelve a conectarte a Kalvetra para ver tus ofertas activas en el mercado.',
    cols: {
      bean: 'Café',
      available: 'Disponible',
      price: 'Precio',
      shipsFrom: 'Envío desde',
      sold: 'Vendido',
    },
    availableNow: 'Disponible ahora',
    withdraw: 'Retirar',
    withdrawTooltip: 'Quitar esta oferta del mercado. El peso vuelve a tu inventario disponible.',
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
    notPairedHint: 'Explorar es gratis. Vincula Brovika con Kalvetra para adquirir un lote.',
    error: 'No se pudieron cargar las ofertas. Inténtalo de nuevo en un momento.',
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
      'Ninguna oferta coincide con tus filtros en este momento. Vuelve más tarde o amplía la búsqueda en Kalvetra.',
    emptyNotPaired:
      'Conecta Brovika a una cuenta de Kalvetra para ver las ofertas en directo del mercado.',
    procure: {
      connectPrompt:
        'Adquirir envía un pedido al vendedor a través de Kalvetra. Primero conecta Brovika a tu cuenta de Kalvetra.',
      offlinePrompt:
        'Estás en modo sin conexión. Vuelve a conectarte a Kalvetra para hacer este pedido.',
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
        'Opcional. Cualquier cosa que el vendedor deba saber sobre la entrega, el embalaje o las muestras.',
      submit: 'Hacer pedido',
    },
  },
} satisfies typeof enGB
