// The inventory texts: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sincronizando…',
    refresh: 'Actualizar',
    receive: 'Recibir café verde',
    retry: 'Reintentar',
    syncFailed: 'Error de sincronización con la nube',
    offline: {
      title: 'Trabajando sin conexión',
      body: 'Conéctate a Kalvetra para traer tu inventario de café verde. Puedes seguir recibiendo sacos en local y se sincronizarán en cuanto te conectes.',
    },
    filters: {
      search: 'Buscar café, proveedor, lote…',
      country: 'País',
      process: 'Proceso',
      supplier: 'Proveedor',
      location: 'Ubicación',
    },
    cols: {
      bean: 'Café',
      country: 'País',
      process: 'Proceso',
      supplier: 'Proveedor',
      lot: 'Lote',
      location: 'Ubicación',
      onHand: 'Disponible',
      status: 'Estado',
    },
    pendingSync: 'Sincronización pendiente',
    synced: 'Sincronizado',
    discard: 'Descartar',
    discardTooltip:
      'Eliminar este lote. Solo disponible para lotes que aún no se han sincronizado.',
    empty: 'No hay café verde disponible. Recibe un saco para empezar.',
    discardConfirmTitle: '¿Descartar este lote?',
    discardConfirmBody:
      'Este lote aún no se ha sincronizado con Kalvetra. Al descartarlo se eliminan la fila local y el evento de sincronización en cola. Ningún dato sale de tu dispositivo.',
    discardConfirmAction: 'Descartar lote',
  },
  dialogs: {
    receiveGreens: {
      title: 'Recibir café verde',
      offlineNote:
        'Estás sin conexión. Lo guardaremos en local y lo enviaremos a Kalvetra cuando vuelvas a conectarte.',
      bean: 'Café',
      untitledBean: 'Café sin nombre',
      pendingSync: 'sincronización pendiente',
      weight: 'Peso',
      received: 'Recibido',
      location: 'Ubicación de la bodega',
      locationPlaceholder: 'Elige una ubicación de la bodega',
      locationsManagedInCloud:
        'Las ubicaciones de la bodega se gestionan en Kalvetra Cloud. Agrégalas allí para verlas aquí.',
      lotNumber: 'Número de lote',
      lotNumberPlaceholder: 'Referencia de lote opcional',
      notes: 'Notas',
      receive: 'Recibir',
    },
    inventoryLot: {
      lot: 'Lote',
      bean: 'Café',
      supplier: 'Proveedor',
      onHand: 'Disponible',
      received: 'Recibido',
      editDetails: 'Editar detalles',
      lotNumber: 'Número de lote',
      location: 'Ubicación de la bodega',
      locationPlaceholder: 'Elige una ubicación',
      notes: 'Notas',
      save: 'Guardar cambios',
      actions: 'Acciones',
      writeoff: 'Dar de baja peso',
      delete: 'Eliminar lote',
      writeoffBlurb:
        'Descuenta parte del peso de este lote por deterioro, muestras o cualquier otro motivo por el que el saco ya no esté en inventario. Saldo actual: {onHand} kg.',
      writeoffAmount: 'Cantidad a dar de baja',
      writeoffExceeds: 'No puedes dar de baja más que el saldo actual ({onHand} kg).',
      reason: 'Motivo',
      reasonPlaceholder: 'Deterioro, muestra, derramado…',
      writeoffAction: 'Dar de baja',
      deleteConfirmTitle: '¿Eliminar este lote?',
      deleteConfirmBody:
        'El lote se eliminará del inventario local y se enviará un evento de eliminación a Kalvetra cuando vuelvas a conectarte. No se puede deshacer en Brovika.',
      deleteConfirmAction: 'Eliminar lote',
    },
    suppliers: {
      create: {
        title: 'Agregar proveedor',
        intro:
          'Los proveedores se sincronizan con Kalvetra para que puedas elegirlos al agregar cafés nuevos. Funciona sin conexión: se envía a la nube al volver a conectarte.',
        name: 'Nombre de contacto',
        namePlaceholder: 'María López',
        companyName: 'Empresa',
        companyNamePlaceholder: 'Importadora Valle Verde',
        email: 'Correo electrónico',
        phone: 'Teléfono',
        country: 'País',
        city: 'Ciudad',
        website: 'Sitio web',
        notes: 'Notas',
        submit: 'Agregar proveedor',
      },
    },
  },
} satisfies typeof enGB
