// The green coffee catalogue's texts: Spanish (Spain).
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sincronizando…',
    refresh: 'Actualizar',
    add: 'Café',
    filters: {
      search: 'Buscar nombre, país, variedad…',
      country: 'País',
      process: 'Proceso',
      supplier: 'Proveedor',
    },
    cols: {
      name: 'Nombre',
      country: 'País',
      process: 'Proceso',
      variety: 'Variedad',
      supplier: 'Proveedor',
      lots: 'Lotes',
      onHand: 'Disponible',
    },
    empty: 'Aún no hay variedades de café. Añade una para empezar.',
    fields: {
      name: 'Nombre',
      country: 'País',
      process: 'Proceso',
      supplier: 'Proveedor',
      newSupplier: 'Nuevo',
      producer: 'Productor',
      farm: 'Finca',
      variety: 'Variedad',
      harvestYear: 'Año de cosecha',
      altitude: 'Altitud',
      altitudeMin: 'Altitud (mín.)',
      altitudeMax: 'Altitud (máx.)',
      cuppingScore: 'Puntuación de catación',
      notes: 'Notas',
    },
    detail: {
      untitled: 'Café sin nombre',
      edit: 'Editar',
      cloudManaged:
        'Este café está sincronizado con Kalvetra Cloud. Lo que cambies aquí actualiza ambos, incluso sin conexión.',
      bagsOnHand: 'Sacos disponibles',
      noLots:
        'Aún no hay sacos de este café en el inventario. Usa «Recibir café verde» en Inventario para registrar uno.',
      lotNumber: 'Número de lote',
      location: 'Ubicación',
      onHand: 'Disponible',
      received: 'Recibido',
      save: 'Guardar cambios',
      discard: 'Descartar',
    },
    create: {
      title: 'Añadir café verde',
      intro:
        'Define una nueva variedad de café. Se guarda localmente y se sincroniza con Kalvetra cuando tengas conexión.',
      code: 'Código del café',
      codeHint:
        'Código corto usado en los números de tanda (p. ej., EGSH). Se sincroniza con Kalvetra.',
      save: 'Guardar café',
      pendingSync: 'sincronización pendiente',
    },
  },
} satisfies typeof enGB
