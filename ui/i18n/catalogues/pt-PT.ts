// Portuguese (Portugal).
import help from './help/pt-PT.json'
import backups from './backups/pt-PT'
import analysis from './analysis/pt-PT'
import audit from './audit/pt-PT'
import hardware from './hardware/pt-PT'
import roastsTexts from './roasts/pt-PT'
import profilesTexts from './profiles/pt-PT'
import scheduleTexts from './schedule/pt-PT'
import scheduleScreen from './schedule/screen/pt-PT'
import preferences from './preferences/pt-PT'
import sync from './sync/pt-PT'
import inventoryTexts from './inventory/pt-PT'
import greenBeansTexts from './greenBeans/pt-PT'
import marketTexts from './market/pt-PT'
import cuppingForm from './cuppingForm/pt-PT'
import devSimulator from './live/pt-PT'
import roastEvents from './live/events/pt-PT'
import cockpit from './cockpit/pt-PT'
import waitingTexts from './waiting/pt-PT'
import liveScreen from './liveScreen/pt-PT'
import feedLost from './feedLost/pt-PT'
import numberCheck from './numberCheck/pt-PT'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/pt-PT'

const ptPT = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versão',
  },
  auth: {
    heading: 'Ligar este torrador ao Kalvetra',
    subheading:
      'Cole a cadeia de ligação da sua conta Kalvetra para sincronizar o planeamento, o inventário e as torras.',
    connectionString: {
      label: 'Cadeia de ligação',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Onde a encontro?',
    connect: 'Ligar ao Kalvetra',
    useOffline: 'Usar sem ligação',
    problems: {
      empty: 'Cole a cadeia de ligação da sua conta Kalvetra para ligar.',
      scheme: 'Uma cadeia de ligação começa por kalvetra://',
      token:
        'Depois de kalvetra:// vem o token de acesso: kalvetra_ seguido de letras, algarismos, _ ou -.',
      host: "Depois do token vêm {'@'} e o anfitrião da sua torrefação, como your-roastery.kalvetra.com.",
      path: 'Depois do anfitrião só pode vir uma única /.',
    },
    errors: {
      invalid_uri:
        'Isto não parece uma cadeia de ligação do Kalvetra. Deve começar por kalvetra://. Copie a sua a partir de Kalvetra, Operações, Configuração, Brovika.',
      network_error:
        'Não foi possível contactar a sua conta Kalvetra. Verifique a ligação à internet e se o anfitrião na cadeia de ligação está correto, e tente novamente.',
      handshake_failed:
        'O Kalvetra não respondeu como esperado. Gere uma nova cadeia de ligação em Operações, Configuração, Brovika e tente novamente.',
      token_revoked:
        'O Kalvetra não reconhece esta ligação. Pode ter sido revogada. Gere uma nova em Operações, Configuração, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Registo de torras para o Kalvetra',
    welcome: 'Boas-vindas ao Kalvetra Brovika',
    intro:
      'O Brovika fica ao lado do seu torrador: regista cada torra em direto e mantém a sua torrefação sincronizada com o Kalvetra.',
    brovikaDoes: 'O Brovika regista',
    brovikaDoesBody:
      'Temperaturas do grão e do ambiente, RoR (taxa de subida) e eventos da torra em direto a partir da máquina, mesmo sem internet.',
    kalvetraDoes: 'O Kalvetra gere a torrefação',
    kalvetraDoesBody:
      'Planeamento, inventário de café verde, cuppings e a equipa, partilhados por todos os torradores da sua unidade.',
    features: [
      {
        title: 'Planeie o dia',
        desc: 'Veja as torras de hoje por ordem e inicie cada uma a partir do planeamento.',
      },
      {
        title: 'Prove o que torra',
        desc: 'Pontue cada torra e guarde as notas junto à respetiva curva de torra.',
      },
      {
        title: 'Conheça o seu stock de verde',
        desc: 'Cada torra desconta o café verde do lote certo, saco a saco.',
      },
      {
        title: 'Compre café verde',
        desc: 'Consulte ofertas de café verde em tempo real e envie uma encomenda sem sair da aplicação.',
      },
      {
        title: 'Venda lotes excedentes',
        desc: 'Publique no mercado do Kalvetra o café verde que não vai torrar.',
      },
      {
        title: 'Trabalhe em equipa',
        desc: 'Mestres de torra, operadores e gestores veem o mesmo plano e os mesmos resultados.',
      },
    ],
    ctaCloudHeadline: 'Ainda não usa o Kalvetra?',
    ctaCloudBody:
      'Crie uma conta Kalvetra para a sua torrefação e depois volte com a cadeia de ligação dessa conta.',
    ctaCloudButton: 'Visitar o Kalvetra',
  },
  common: {
    save: 'Guardar',
    cancel: 'Cancelar',
    close: 'Fechar',
    delete: 'Eliminar',
    back: 'Voltar',
    pagination: {
      range: '{from}–{to} de {total}',
      prev: 'Anterior',
      next: 'Seguinte',
    },
    filters: {
      clear: 'Limpar filtros',
      noMatches: 'Sem resultados para estes filtros',
    },
  },
  nav: {
    liveRoast: 'Torra em direto',
    schedule: 'Planeamento',
    roasts: 'Torras',
    inventory: 'Inventário',
    greenBeans: 'Café verde',
    coffeeProfiles: 'Perfis de café',
    cuppings: 'Cuppings',
    buyGreen: 'Comprar café verde',
  },
  dev: {
    label: 'DEV',
    appMode: 'Modo da aplicação',
    modes: { auth: 'Autenticação', app: 'Aplicação' },
    liveState: 'Estado em direto',
    liveStates: { idle: 'A aguardar', active: 'Ativo' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Captura de ecrã guardada',
    failed: 'Não foi possível guardar a captura de ecrã',
    noChart: 'Não há gráfico para capturar: abra primeiro a vista de torra em direto',
    permissionNeeded: 'É necessária a permissão «Gravação do ecrã» para capturar',
    reveal: 'Mostrar na pasta',
    allow: 'Permitir a gravação do ecrã',
  },
  update: {
    available: 'Atualização disponível',
    download: 'Transferir',
    installing: 'A instalar a atualização',
    downloadingPct: 'A transferir… {pct}%',
    preparing: 'A preparar a transferência…',
    failed:
      'Não foi possível aplicar a atualização automática. Transfira antes a versão mais recente.',
    versionLine: 'O Kalvetra Brovika {version} está pronto para ser instalado.',
    now: 'Atualizar agora',
    checking: 'A procurar atualizações…',
    upToDate: 'O Brovika está atualizado',
    checkFailedTitle: 'Não foi possível procurar atualizações',
    currentVersion: 'Tem a versão mais recente, {version}.',
    checkFailed: 'Verifique a ligação ou transfira a versão mais recente.',
  },
  beta: {
    chip: 'Beta',
    title: 'O Kalvetra Brovika está em beta',
    body: 'Poderá encontrar erros enquanto lançamos atualizações rapidamente a caminho da versão estável. As suas torras e o seu inventário estão seguros: tudo é sincronizado com a nuvem e o trabalho offline fica em fila localmente até poder ser enviado.',
    cta: 'Compreendo',
  },
  damagedDb: {
    title: 'O ficheiro da base de dados está danificado',
    body: 'Uma verificação no arranque encontrou danos na base de dados local. Nada é guardado até restaurar uma cópia ou optar por continuar com o ficheiro tal como está.',
    findings: 'Encontrado: {findings}',
    offer: 'Cópia mais recente anterior a este arranque: {when}',
    safety: 'Antes do restauro, o ficheiro danificado é guardado como uma cópia própria.',
    noSnapshot: 'Não existe nenhuma cópia anterior a este arranque para restaurar.',
    restore: 'Restaurar cópia',
    goOn: 'Continuar com o ficheiro danificado',
    snapshotDamaged: 'Essa cópia também não pôde ser restaurada ({reason}); é proposta a anterior.',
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
    title: 'Planeamento',
    subtitle: 'Torras planeadas e em curso hoje',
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
    title: 'Inventário',
    subtitle: 'Sacos de café verde em stock',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Café verde',
    subtitle: 'Catálogo de variedades de café verde',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Perfis de café',
    subtitle: 'Modelos de torra guardados para a próxima vez',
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
} satisfies Catalogue

export default ptPT
