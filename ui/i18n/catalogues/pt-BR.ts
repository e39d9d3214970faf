// Portuguese (Brazil). No feature list: the sign-in screen shows the en-GB one.
import help from './help/pt-BR.json'
import backups from './backups/pt-BR'
import analysis from './analysis/pt-BR'
import audit from './audit/pt-BR'
import hardware from './hardware/pt-BR'
import roastsTexts from './roasts/pt-BR'
import profilesTexts from './profiles/pt-BR'
import scheduleTexts from './schedule/pt-BR'
import scheduleScreen from './schedule/screen/pt-BR'
import preferences from './preferences/pt-BR'
import sync from './sync/pt-BR'
import inventoryTexts from './inventory/pt-BR'
import greenBeansTexts from './greenBeans/pt-BR'
import marketTexts from './market/pt-BR'
import cuppingForm from './cuppingForm/pt-BR'
import devSimulator from './live/pt-BR'
import roastEvents from './live/events/pt-BR'
import cockpit from './cockpit/pt-BR'
import waitingTexts from './waiting/pt-BR'
import liveScreen from './liveScreen/pt-BR'
import feedLost from './feedLost/pt-BR'
import numberCheck from './numberCheck/pt-BR'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/pt-BR'

const ptBR = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versão',
  },
  auth: {
    heading: 'Conecte este torrador',
    subheading:
      'Cole a cadeia de conexão da sua conta Kalvetra para sincronizar programação, estoque e torras.',
    connectionString: {
      label: 'Cadeia de conexão',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Onde encontro isso?',
    connect: 'Conectar ao Kalvetra',
    useOffline: 'Usar offline',
    problems: {
      empty: 'Cole a cadeia de conexão da sua conta Kalvetra para conectar.',
      scheme: 'Uma cadeia de conexão começa com kalvetra://',
      token:
        'Depois de kalvetra:// vem o token de acesso: kalvetra_ seguido de letras, dígitos, _ ou -.',
      host: "Depois do token vêm {'@'} e o host da sua torrefação, como your-roastery.kalvetra.com.",
      path: 'Depois do host só pode vir uma única /.',
    },
    errors: {
      invalid_uri:
        'Isso não parece uma cadeia de conexão do Kalvetra. Ela deve começar com kalvetra://. Copie a sua em Kalvetra, Operações, Configuração, Brovika.',
      network_error:
        'Não foi possível acessar sua conta Kalvetra. Verifique sua internet e se o host na cadeia de conexão está correto, e tente de novo.',
      handshake_failed:
        'O Kalvetra não respondeu como esperado. Gere uma nova cadeia de conexão em Operações, Configuração, Brovika e tente de novo.',
      token_revoked:
        'O Kalvetra não reconhece esta conexão. Ela pode ter sido revogada. Gere uma nova em Operações, Configuração, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Registro de torras para o Kalvetra',
    welcome: 'Boas-vindas ao Kalvetra Brovika',
    intro:
      'O Brovika fica ao lado do seu torrador: registra cada torra ao vivo e mantém sua torrefação sincronizada com o Kalvetra.',
    brovikaDoes: 'O Brovika registra',
    brovikaDoesBody:
      'Temperaturas do grão e do ambiente, RoR (taxa de aumento) e eventos da torra ao vivo, direto da máquina, mesmo sem internet.',
    kalvetraDoes: 'O Kalvetra gerencia a torrefação',
    kalvetraDoesBody:
      'Programação, estoque de café verde, cuppings e equipe, compartilhados entre todos os torradores da sua unidade.',
    ctaCloudHeadline: 'Ainda não usa o Kalvetra?',
    ctaCloudBody:
      'Crie uma conta Kalvetra para sua torrefação e depois volte com a cadeia de conexão dela.',
    ctaCloudButton: 'Visitar o Kalvetra',
  },
  common: {
    save: 'Salvar',
    cancel: 'Cancelar',
    close: 'Fechar',
    delete: 'Excluir',
    back: 'Voltar',
    pagination: {
      range: '{from}–{to} de {total}',
      prev: 'Anterior',
      next: 'Próxima',
    },
    filters: {
      clear: 'Limpar filtros',
      noMatches: 'Nenhum resultado para estes filtros',
    },
  },
  nav: {
    liveRoast: 'Torra ao vivo',
    schedule: 'Programação',
    roasts: 'Torras',
    inventory: 'Estoque',
    greenBeans: 'Café verde',
    coffeeProfiles: 'Perfis de café',
    cuppings: 'Cuppings',
    buyGreen: 'Comprar café verde',
  },
  dev: {
    label: 'DEV',
    appMode: 'Modo do app',
    modes: { auth: 'Acesso', app: 'App' },
    liveState: 'Estado ao vivo',
    liveStates: { idle: 'Aguardando', active: 'Ativo' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Captura de tela salva',
    failed: 'Não foi possível salvar a captura de tela',
    noChart: 'Nenhum gráfico para capturar: abra primeiro a tela de torra ao vivo',
    permissionNeeded: 'A permissão “Gravação de Tela” é necessária para capturar',
    reveal: 'Mostrar na pasta',
    allow: 'Permitir gravação de tela',
  },
  update: {
    available: 'Atualização disponível',
    download: 'Baixar',
    installing: 'Instalando atualização',
    downloadingPct: 'Baixando… {pct}%',
    preparing: 'Preparando o download…',
    failed: 'Não foi possível aplicar a atualização automática. Baixe a versão mais recente.',
    versionLine: 'Kalvetra Brovika {version} está pronto para ser instalado.',
    now: 'Atualizar agora',
    checking: 'Procurando atualizações…',
    upToDate: 'O Brovika está atualizado',
    checkFailedTitle: 'Não foi possível procurar atualizações',
    currentVersion: 'Você tem a versão mais recente, {version}.',
    checkFailed: 'Verifique sua conexão ou baixe a versão mais recente.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika está em beta',
    body: 'Você pode encontrar erros enquanto lançamos atualizações rapidamente a caminho da versão estável. Suas torras e seu estoque ficam seguros: tudo é sincronizado com a nuvem, e o trabalho offline fica em fila localmente até poder ser enviado.',
    cta: 'Entendi',
  },
  damagedDb: {
    title: 'O arquivo do banco de dados está danificado',
    body: 'Uma verificação na inicialização encontrou danos no banco de dados local. Nada é salvo até que você restaure uma cópia ou escolha continuar com o arquivo como está.',
    findings: 'Encontrado: {findings}',
    offer: 'Cópia mais recente anterior a esta inicialização: {when}',
    safety: 'Antes da restauração, o arquivo danificado é guardado como uma cópia própria.',
    noSnapshot: 'Não há nenhuma cópia anterior a esta inicialização para restaurar.',
    restore: 'Restaurar cópia',
    goOn: 'Continuar com o arquivo danificado',
    snapshotDamaged:
      'Essa cópia também não pôde ser restaurada ({reason}); a anterior a ela é oferecida.',
    restoreFailed: 'Não foi possível restaurar a cópia: {reason}',
    goOnFailed: 'Não foi possível continuar: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Tema',
      themes: {
        auto: 'Automático',
        light: 'Claro',
        dark: 'Escuro',
      },
      language: 'Idioma',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Programação',
    subtitle: 'Torras planejadas e em andamento hoje',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Torras',
    subtitle: 'Arquivo de torras concluídas',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Estoque',
    subtitle: 'Sacas de café verde disponíveis',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Café verde',
    subtitle: 'Catálogo de variedades de café verde',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Perfis de café',
    subtitle: 'Modelos de torra salvos para a próxima vez',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cuppings',
    subtitle: 'Avaliações sensoriais de todos os cafés',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Comprar café verde',
    subtitle: 'Mercado de café verde em tempo real no Kalvetra',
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

export default ptBR
