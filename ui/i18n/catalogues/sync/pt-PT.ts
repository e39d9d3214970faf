// The cloud sync texts: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} pendentes',
    pending: '{n} item(ns) à espera de sincronização.',
    failedRetrying: '{n} falharam antes; serão repetidos.',
    lastError: 'Último erro',
    clickForDetails: 'Clique para ver os detalhes.',
  },
  syncDetails: {
    title: 'Sincronização pendente',
    retryAll: 'Repetir tudo',
    empty: 'Nada na fila. Está tudo sincronizado.',
    cols: {
      event: 'Evento',
      age: 'Idade',
      tries: 'Tentativas',
      lastError: 'Último erro',
      actions: 'Ações',
    },
    showing: 'A mostrar {from}–{to} de {total}',
    age: {
      seconds: 'há {n} s',
      minutes: 'há {n} min',
      hours: 'há {n} h',
      days: 'há {n} d',
    },
    capped: 'Limite atingido',
    retry: 'Repetir',
    retryHint: 'Repor as tentativas deste evento e tentar de novo.',
    discard: 'Descartar',
    discardHint: 'Retirar este evento da fila sem o enviar.',
    discardConfirmTitle: 'Descartar este evento?',
    discardConfirmBody:
      'A nuvem não vai receber esta alteração. Os dados deste dispositivo ficam como estão. Se o Kalvetra também precisar da alteração, faça-a lá, na sua conta Kalvetra.',
    discardConfirmAction: 'Descartar evento',
    types: {
      receive: 'Receção de café verde',
      beanUpsert: 'Entrada do catálogo de grãos',
      scheduleCreate: 'Agendar torra',
      scheduleWeighedOut: 'Marcar como pesado',
      coffeeProfileUpsert: 'Guardar perfil',
      cuppingUpsert: 'Guardar prova',
    },
  },
  reconcile: {
    title: 'Bem-vindo ao Kalvetra',
    intro: 'O Brovika tem dados locais neste dispositivo. O que pretende fazer com eles?',
    sync: {
      title: 'Sincronizar os dados existentes',
      body: 'Enviar as alterações locais para o Kalvetra e trazer o catálogo da nuvem. Recomendado se tem usado o Brovika offline.',
    },
    overwrite: {
      title: 'Substituir tudo a partir do Kalvetra',
      body: 'Substitua o café verde e o planeamento de torras deste dispositivo por uma cópia nova do Kalvetra; as torras, os perfis de café e os cuppings ficam. Use quando o Kalvetra for a fonte fidedigna e os dados locais estiverem desatualizados.',
      warning:
        'Esta ação é irreversível. O café verde deste dispositivo (grãos, fornecedores, localizações, lotes e receções) e o planeamento de torras serão eliminados, com os respetivos eventos em fila. As torras, os perfis de café e os cuppings são mantidos, e os respetivos eventos em fila continuam a ser enviados.',
      confirmBody:
        'Vamos eliminar os dados de café verde e o planeamento de torras guardados neste dispositivo e substituí-los pela versão do Kalvetra.',
      confirm: 'Substituir os dados locais',
    },
    running: 'A tratar disso…',
    complete: {
      generic: 'Concluído.',
      allPushed: 'Todos os {pushed} eventos locais foram enviados para o Kalvetra.',
      somePushed:
        '{pushed} eventos enviados, {failed} falharam. Os eventos que falharam ficam na fila e serão repetidos automaticamente.',
      overwriteDone: 'Dados locais apagados. O Brovika está agora sincronizado com o Kalvetra.',
    },
    continue: 'Continuar',
  },
  finder: {
    title: 'Encontre a sua cadeia de ligação',
    intro:
      'O Brovika liga-se à sua conta Kalvetra através de uma cadeia de ligação. Obtê-la demora um minuto:',
    step1Title: 'Inicie sessão no Kalvetra',
    step1Body: 'Abra a sua conta Kalvetra no navegador, no endereço que a sua torrefação usa.',
    step2Title: 'Abra Operações e depois Configuração',
    step2Body:
      'No menu principal escolha Operações, depois Configuração, e procure o cartão do Brovika.',
    step3Title: 'Gere uma cadeia de ligação',
    step3Body: 'Escolha Gerar e dê a este torrador um nome que reconheça mais tarde.',
    step4Title: 'Copie e cole aqui',
    step4Body: 'Copie a cadeia completa, de kalvetra:// até ao fim, e cole-a no campo deste ecrã.',
    gotIt: 'Percebi',
  },
  authCarousel: {
    label: 'O que o Kalvetra acrescenta',
    slide: 'Diapositivo {n}',
  },
  syncErrors: {
    title: 'A sincronização com a nuvem falhou',
    network:
      'Não foi possível contactar o Kalvetra. Verifique a ligação à internet; o Brovika volta a tentar na próxima sincronização.',
    token: 'O Kalvetra já não aceita esta ligação. Volte a ligar com uma nova cadeia de ligação.',
    server:
      'O Kalvetra respondeu com um erro (HTTP {status}). O Brovika volta a tentar na próxima sincronização.',
    unreadable: 'O Kalvetra enviou uma resposta que o Brovika não consegue ler.',
    reported:
      'O Kalvetra indicou que o pedido falhou. O Brovika volta a tentar na próxima sincronização.',
    redirect:
      'O Kalvetra redirecionou o pedido para outro endereço. O Brovika não segue redirecionamentos; verifique o anfitrião na cadeia de ligação.',
    notConnected: 'O Brovika não está ligado ao Kalvetra.',
    storeRefused: 'Não foi possível guardar os dados do Kalvetra neste computador.',
  },
  tenantRecords: {
    skipped:
      '{n} registo do Kalvetra não pôde ser lido e não é mostrado. | {n} registos do Kalvetra não puderam ser lidos e não são mostrados.',
  },
} satisfies typeof enGB
