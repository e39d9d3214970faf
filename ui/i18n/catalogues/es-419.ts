// Spanish (Latin America). No feature list: the sign-in screen shows the en-GB one.
import help from './help/es-419.json'
import backups from './backups/es-419'
import analysis from './analysis/es-419'
import audit from './audit/es-419'
import hardware from './hardware/es-419'
import roastsTexts from './roasts/es-419'
import profilesTexts from './profiles/es-419'
import scheduleTexts from './schedule/es-419'
import scheduleScreen from './schedule/screen/es-419'
import preferences from './preferences/es-419'
import sync from './sync/es-419'
import inventoryTexts from './inventory/es-419'
import greenBeansTexts from './greenBeans/es-419'
import marketTexts from './market/es-419'
import cuppingForm from './cuppingForm/es-419'
import devSimulator from './live/es-419'
import roastEvents from './live/events/es-419'
import cockpit from './cockpit/es-419'
import waitingTexts from './waiting/es-419'
import liveScreen from './liveScreen/es-419'
import feedLost from './feedLost/es-419'
import numberCheck from './numberCheck/es-419'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/es-419'

const es419 = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versión',
  },
  auth: {
    heading: 'Conecte este tostador',
    subheading:
      'Pegue la cadena de conexión de su cuenta de Kalvetra para sincronizar la programación, el inventario y los tuestes.',
    connectionString: {
      label: 'Cadena de conexión',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: '¿Dónde la encuentro?',
    connect: 'Conectar con Kalvetra',
    useOffline: 'Usar sin conexión',
    problems: {
      empty: 'Pega la cadena de conexión de tu cuenta de Kalvetra para conectar.',
      scheme: 'Una cadena de conexión empieza con kalvetra://',
      token:
        'Después de kalvetra:// va el token de acceso: kalvetra_ seguido de letras, dígitos, _ o -.',
      host: "Después del token van {'@'} y el host de tu tostaduría, como your-roastery.kalvetra.com.",
      path: 'Después del host solo puede ir una única /.',
    },
    errors: {
      invalid_uri:
        'Eso no parece una cadena de conexión de Kalvetra. Debe comenzar con kalvetra://. Copia la tuya desde Kalvetra, Operaciones, Configuración, Brovika.',
      network_error:
        'No se pudo acceder a tu cuenta de Kalvetra. Revisa tu conexión a internet y que el host de la cadena de conexión sea correcto, y vuelve a intentarlo.',
      handshake_failed:
        'Kalvetra no respondió como se esperaba. Genera una cadena de conexión nueva en Operaciones, Configuración, Brovika y vuelve a intentarlo.',
      token_revoked:
        'Kalvetra no reconoce esta conexión. Es posible que se haya revocado. Genera una nueva en Operaciones, Configuración, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Registro de tuestes para Kalvetra',
    welcome: 'Le damos la bienvenida a Kalvetra Brovika',
    intro:
      'Brovika trabaja junto a su tostador: registra cada tueste en vivo y mantiene su tostaduría sincronizada con Kalvetra.',
    brovikaDoes: 'Brovika registra',
    brovikaDoesBody:
      'Temperaturas del grano y del ambiente, RoR (tasa de incremento) y eventos del tueste en vivo desde la máquina, incluso sin internet.',
    kalvetraDoes: 'Kalvetra gestiona la tostaduría',
    kalvetraDoesBody:
      'Programación, inventario de café verde, cataciones y equipo, compartidos entre todos los tostadores de su planta.',
    ctaCloudHeadline: '¿Todavía no usa Kalvetra?',
    ctaCloudBody:
      'Cree una cuenta de Kalvetra para su tostaduría y luego regrese con la cadena de conexión de esa cuenta.',
    ctaCloudButton: 'Visitar Kalvetra',
  },
  common: {
    save: 'Guardar',
    cancel: 'Cancelar',
    close: 'Cerrar',
    delete: 'Eliminar',
    back: 'Atrás',
    pagination: {
      range: '{from}–{to} de {total}',
      prev: 'Anterior',
      next: 'Siguiente',
    },
    filters: {
      clear: 'Borrar filtros',
      noMatches: 'No hay resultados para estos filtros',
    },
  },
  nav: {
    liveRoast: 'Tueste en vivo',
    schedule: 'Programación',
    roasts: 'Tuestes',
    inventory: 'Inventario',
    greenBeans: 'Café verde',
    coffeeProfiles: 'Perfiles de café',
    cuppings: 'Cataciones',
    buyGreen: 'Comprar café verde',
  },
  dev: {
    label: 'DEV',
    appMode: 'Modo de la app',
    modes: { auth: 'Acceso', app: 'App' },
    liveState: 'Estado en vivo',
    liveStates: { idle: 'En espera', active: 'Activo' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Captura de pantalla guardada',
    failed: 'No se pudo guardar la captura de pantalla',
    noChart: 'No hay ningún gráfico para capturar: primero abra la vista de tueste en vivo',
    permissionNeeded: 'Se necesita el permiso “Grabación de pantalla” para capturar',
    reveal: 'Mostrar en la carpeta',
    allow: 'Permitir la grabación de pantalla',
  },
  update: {
    available: 'Actualización disponible',
    download: 'Descargar',
    installing: 'Instalando actualización',
    downloadingPct: 'Descargando… {pct} %',
    preparing: 'Preparando la descarga…',
    failed:
      'No se pudo aplicar la actualización automática. Descarga la versión más reciente en su lugar.',
    versionLine: 'Kalvetra Brovika {version} está listo para instalarse.',
    now: 'Actualizar ahora',
    checking: 'Buscando actualizaciones…',
    upToDate: 'Brovika está actualizado',
    checkFailedTitle: 'No se pudieron buscar actualizaciones',
    currentVersion: 'Tienes la versión más reciente, {version}.',
    checkFailed: 'Revisa tu conexión o descarga la versión más reciente.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika está en beta',
    body: 'Es posible que encuentres errores mientras lanzamos actualizaciones rápidamente rumbo a la versión estable. Tus tostados y tu inventario están seguros: todo se sincroniza con la nube y el trabajo sin conexión queda en cola localmente hasta que pueda enviarse.',
    cta: 'Entiendo',
  },
  damagedDb: {
    title: 'El archivo de la base de datos está dañado',
    body: 'Una comprobación al iniciar encontró daños en la base de datos local. No se guarda nada hasta que restaures una instantánea o elijas continuar con el archivo tal como está.',
    findings: 'Hallazgos: {findings}',
    offer: 'Instantánea más reciente anterior a este inicio: {when}',
    safety: 'Antes de restaurar, el archivo dañado se conserva como una instantánea propia.',
    noSnapshot: 'No hay ninguna instantánea anterior a este inicio para restaurar.',
    restore: 'Restaurar instantánea',
    goOn: 'Continuar con el archivo dañado',
    snapshotDamaged:
      'Tampoco se pudo restaurar esa instantánea ({reason}); se ofrece la siguiente más antigua.',
    restoreFailed: 'No se pudo restaurar la instantánea: {reason}',
    goOnFailed: 'No se pudo continuar: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Tema',
      themes: {
        auto: 'Automático',
        light: 'Claro',
        dark: 'Oscuro',
      },
      language: 'Idioma',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Programación',
    subtitle: 'Tuestes planificados y en curso de hoy',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Tuestes',
    subtitle: 'Archivo de tuestes completados',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Inventario',
    subtitle: 'Sacos de café verde en existencia',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Café verde',
    subtitle: 'Catálogo de variedades de café verde',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Perfiles de café',
    subtitle: 'Plantillas de tueste guardadas para la próxima vez',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cataciones',
    subtitle: 'Evaluaciones de catación de todos los cafés',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Comprar café verde',
    subtitle: 'Mercado de café verde en tiempo real en Kalvetra',
    ...marketTexts.buyGreen,
  },
  hardware,
  liveWaiting: waitingTexts.liveWaiting,
  autoDetectToggle: waitingTexts.autoDetectToggle,
  weighingList: scheduleScreen.weighingList,
  ...sync,
  ...analysis,
  events: roastEvents,
  ...liveScreen,
  ...feedLost,
  ...numberCheck,
  ...inventoryTexts.dialogs,
  sellGreen: marketTexts.sellGreen,
  inMarket: marketTexts.inMarket,
} satisfies CatalogueWithoutFeatures

export default es419
