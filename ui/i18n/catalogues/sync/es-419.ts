// The cloud sync texts: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} pendientes',
    pending: '{n} elemento(s) esperando sincronización.',
    failedRetrying: '{n} fallaron antes; se reintentarán.',
    lastError: 'Último error',
    clickForDetails: 'Haz clic para ver los detalles.',
  },
  syncDetails: {
    title: 'Sincronización pendiente',
    retryAll: 'Reintentar todo',
    empty: 'No hay nada en la cola. Todo está sincronizado.',
    cols: {
      event: 'Evento',
      age: 'Antigüedad',
      tries: 'Intentos',
      lastError: 'Último error',
      actions: 'Acciones',
    },
    showing: 'Mostrando {from}–{to} de {total}',
    age: {
      seconds: 'hace {n} s',
      minutes: 'hace {n} min',
      hours: 'hace {n} h',
      days: 'hace {n} d',
    },
    capped: 'Límite alcanzado',
    retry: 'Reintentar',
    retryHint: 'Poner a cero los intentos de este evento y volver a intentarlo.',
    discard: 'Descartar',
    discardHint: 'Quitar este evento de la cola sin enviarlo.',
    discardConfirmTitle: '¿Descartar este evento?',
    discardConfirmBody:
      'La nube no recibirá este cambio. Los datos de este dispositivo quedan como están. Si Kalvetra también necesita el cambio, hazlo allí, en tu cuenta de Kalvetra.',
    discardConfirmAction: 'Descartar evento',
    types: {
      receive: 'Recepción de café verde',
      beanUpsert: 'Entrada del catálogo de granos',
      scheduleCreate: 'Programar tostión',
      scheduleWeighedOut: 'Marcar como pesado',
      coffeeProfileUpsert: 'Guardar perfil',
      cuppingUpsert: 'Guardar catación',
    },
  },
  reconcile: {
    title: 'Te damos la bienvenida a Kalvetra',
    intro: 'Brovika tiene datos locales en este dispositivo. ¿Qué quieres hacer con ellos?',
    sync: {
      title: 'Sincronizar los datos existentes',
      body: 'Sube los cambios locales a Kalvetra y descarga el catálogo de la nube. Recomendado si has usado Brovika sin conexión.',
    },
    overwrite: {
      title: 'Sobrescribir por completo desde Kalvetra',
      body: 'Reemplaza el café verde y la programación de tuestes de este dispositivo por una copia nueva de Kalvetra; los tuestes, los perfiles de café y las cataciones se quedan. Úsalo cuando Kalvetra sea la fuente de verdad y los datos locales estén desactualizados.',
      warning:
        'Esto no se puede deshacer. Se eliminarán el café verde de este dispositivo (granos, proveedores, ubicaciones, lotes y recepciones) y la programación de tuestes, junto con sus eventos en cola. Los tuestes, los perfiles de café y las cataciones se conservan, y sus eventos en cola se siguen enviando.',
      confirmBody:
        'Eliminaremos los datos de café verde y la programación de tuestes guardados en este dispositivo y los reemplazaremos por la versión de Kalvetra.',
      confirm: 'Sobrescribir datos locales',
    },
    running: 'Trabajando en ello…',
    complete: {
      generic: 'Hecho.',
      allPushed: 'Se enviaron a Kalvetra los {pushed} eventos locales.',
      somePushed:
        '{pushed} eventos enviados, {failed} fallidos. Los eventos fallidos siguen en cola y se reintentarán automáticamente.',
      overwriteDone: 'Datos locales borrados. Brovika ya está sincronizado con Kalvetra.',
    },
    continue: 'Continuar',
  },
  finder: {
    title: 'Encuentra tu cadena de conexión',
    intro:
      'Brovika se vincula con tu cuenta de Kalvetra mediante una cadena de conexión. Obtenerla lleva un minuto:',
    step1Title: 'Inicia sesión en Kalvetra',
    step1Body: 'Abre tu cuenta de Kalvetra en el navegador, en la dirección que usa tu tostadora.',
    step2Title: 'Abre Operaciones y luego Configuración',
    step2Body:
      'En el menú principal elige Operaciones, luego Configuración, y busca la tarjeta de Brovika.',
    step3Title: 'Genera una cadena de conexión',
    step3Body: 'Elige Generar y pon a este tostador un nombre que reconozcas más adelante.',
    step4Title: 'Cópiala y pégala aquí',
    step4Body:
      'Copia la cadena completa, desde kalvetra:// hasta el final, y pégala en el campo de esta pantalla.',
    gotIt: 'Entendido',
  },
  authCarousel: {
    label: 'Lo que añade Kalvetra',
    slide: 'Diapositiva {n}',
  },
  syncErrors: {
    title: 'Error de sincronización con la nube',
    network:
      'No se pudo conectar con Kalvetra. Revisa la conexión a internet; Brovika lo intentará de nuevo en la próxima sincronización.',
    token:
      'Kalvetra ya no acepta esta conexión. Vuelve a conectar con una nueva cadena de conexión.',
    server:
      'Kalvetra respondió con un error (HTTP {status}). Brovika lo intentará de nuevo en la próxima sincronización.',
    unreadable: 'Kalvetra envió una respuesta que Brovika no puede leer.',
    reported:
      'Kalvetra informó que la solicitud falló. Brovika lo intentará de nuevo en la próxima sincronización.',
    redirect:
      'Kalvetra redirigió la solicitud a otra dirección. Brovika no sigue redirecciones; revisa el host de la cadena de conexión.',
    notConnected: 'Brovika no está conectado a Kalvetra.',
    storeRefused: 'Los datos de Kalvetra no se pudieron guardar en esta computadora.',
  },
  tenantRecords: {
    skipped:
      '{n} registro de Kalvetra no se pudo leer y no se muestra. | {n} registros de Kalvetra no se pudieron leer y no se muestran.',
  },
} satisfies typeof enGB
