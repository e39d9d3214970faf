// Spanish (Spain). No feature list: the sign-in screen shows the en-GB one.
import help from './help/es-ES.json'
import backups from './backups/es-ES'
import analysis from './analysis/es-ES'
import audit from './audit/es-ES'
import hardware from './hardware/es-ES'
import roastsTexts from './roasts/es-ES'
import profilesTexts from './profiles/es-ES'
import scheduleTexts from './schedule/es-ES'
import scheduleScreen from './schedule/screen/es-ES'
import preferences from './preferences/es-ES'
import sync from './sync/es-ES'
import inventoryTexts from './inventory/es-ES'
import greenBeansTexts from './greenBeans/es-ES'
import marketTexts from './market/es-ES'
import cuppingForm from './cuppingForm/es-ES'
import devSimulator from './live/es-ES'
import roastEvents from './live/events/es-ES'
import cockpit from './cockpit/es-ES'
import waitingTexts from './waiting/es-ES'
import liveScreen from './liveScreen/es-ES'
import feedLost from './feedLost/es-ES'
import numberCheck from './numberCheck/es-ES'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/es-ES'

const esES = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versión',
  },
  auth: {
    heading: 'Conecta este tostador',
    subheading:
      'Pega la cadena de conexión de tu cuenta de Kalvetra para sincronizar la planificación, el inventario y los tuestes.',
    connectionString: {
      label: 'Cadena de conexión',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: '¿Dónde la encuentro?',
    connect: 'Conectar con Kalvetra',
    useOffline: 'Usar sin conexión',
    problems: {
      empty: 'Pega la cadena de conexión de tu cuenta de Kalvetra para conectar.',
      scheme: 'Una cadena de conexión empieza por kalvetra://',
      token: 'Tras kalvetra:// va el token de acceso: kalvetra_ seguido de letras, cifras, _ o -.',
      host: "Tras el token van {'@'} y el host de tu tostaduría, como your-roastery.kalvetra.com.",
      path: 'Tras el host solo puede ir una única /.',
    },
    errors: {
      invalid_uri:
        'Eso no parece una cadena de conexión de Kalvetra. Debe empezar por kalvetra://. Copia la tuya desde Kalvetra, Operaciones, Configuración, Brovika.',
      network_error:
        'No se ha podido acceder a tu cuenta de Kalvetra. Comprueba tu conexión a internet y que el host de la cadena de conexión sea correcto, y vuelve a intentarlo.',
      handshake_failed:
        'Kalvetra no ha respondido como se esperaba. Genera una cadena de conexión nueva en Operaciones, Configuración, Brovika y vuelve a intentarlo.',
      token_revoked:
        'Kalvetra no reconoce esta conexión. Puede que se haya revocado. Genera una nueva en Operaciones, Configuración, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Registro de tuestes para Kalvetra',
    welcome: 'Te damos la bienvenida a Kalvetra Brovika',
    intro:
      'Brovika trabaja junto a tu tostador: registra cada tueste en directo y mantiene tu tostadero sincronizado con Kalvetra.',
    brovikaDoes: 'Brovika registra',
    brovikaDoesBody:
      'Temperaturas del grano y del ambiente, RoR (tasa de incremento) y eventos del tueste en directo desde la máquina, incluso sin internet.',
    kalvetraDoes: 'Kalvetra gestiona el tostadero',
    kalvetraDoesBody:
      'Planificación, inventario de café verde, catas y equipo, compartidos entre todos los tostadores de tu planta.',
    ctaCloudHeadline: '¿Aún no usas Kalvetra?',
    ctaCloudBody:
      'Crea una cuenta de Kalvetra para tu tostadero y vuelve con su cadena de conexión.',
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
      noMatches: 'No hay resultados con estos filtros',
    },
  },
  nav: {
    liveRoast: 'Tueste en directo',
    schedule: 'Planificación',
    roasts: 'Tuestes',
    inventory: 'Inventario',
    greenBeans: 'Café verde',
    coffeeProfiles: 'Perfiles de café',
    cuppings: 'Catas',
    buyGreen: 'Comprar café verde',
  },
  dev: {
    label: 'DEV',
    appMode: 'Modo de la app',
    modes: { auth: 'Acceso', app: 'App' },
    liveState: 'Estado en directo',
    liveStates: { idle: 'En espera', active: 'Activo' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Captura de pantalla guardada',
    failed: 'No se ha podido guardar la captura de pantalla',
    noChart: 'No hay ningún gráfico que capturar: abre primero la vista de tueste en directo',
    permissionNeeded: 'Se necesita el permiso «Grabación de pantalla» para capturar',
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
      'No se pudo aplicar la actualización automática. Descarga la última versión en su lugar.',
    versionLine: 'Kalvetra Brovika {version} está listo para instalarse.',
    now: 'Actualizar ahora',
    checking: 'Buscando actualizaciones…',
    upToDate: 'Brovika está actualizado',
    checkFailedTitle: 'No se pudo buscar actualizaciones',
    currentVersion: 'Tienes la última versión, {version}.',
    checkFailed: 'Comprueba tu conexión o descarga la última versión.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika está en beta',
    body: 'Puede que encuentres errores mientras publicamos actualizaciones rápidamente camino de la versión estable. Tus tuestes y tu inventario están a salvo: todo se sincroniza con la nube y el trabajo sin conexión se guarda en cola localmente hasta que pueda enviarse.',
    cta: 'Entendido',
  },
  damagedDb: {
    title: 'El archivo de la base de datos está dañado',
    body: 'Una comprobación al iniciar ha encontrado daños en la base de datos local. No se guarda nada hasta que restaures una instantánea o elijas continuar con el archivo tal como está.',
    findings: 'Hallazgos: {findings}',
    offer: 'Instantánea más reciente anterior a este inicio: {when}',
    safety: 'Antes de restaurar, el archivo dañado se conserva como una instantánea propia.',
    noSnapshot: 'No hay ninguna instantánea anterior a este inicio que restaurar.',
    restore: 'Restaurar instantánea',
    goOn: 'Continuar con el archivo dañado',
    snapshotDamaged:
      'Tampoco se ha podido restaurar esa instantánea ({reason}); se ofrece la siguiente más antigua.',
    restoreFailed: 'No se ha podido restaurar la instantánea: {reason}',
    goOnFailed: 'No se ha podido continuar: {reason}',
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
    title: 'Planificación',
    subtitle: 'Tuestes previstos y en curso de hoy',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Tuestes',
    subtitle: 'Archivo de tuestes terminados',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Inventario',
    subtitle: 'Sacos de café verde en almacén',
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
    title: 'Catas',
    subtitle: 'Evaluaciones de cata de todos los cafés',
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

export default esES
