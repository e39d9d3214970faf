// The cloud sync texts: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} pendentes',
    pending: '{n} item(ns) aguardando sincronização.',
    failedRetrying: '{n} falharam antes; serão tentados de novo.',
    lastError: 'Último erro',
    clickForDetails: 'Clique para ver os detalhes.',
  },
  syncDetails: {
    title: 'Sincronização pendente',
    retryAll: 'Tentar tudo de novo',
    empty: 'Nada na fila. Tudo está sincronizado.',
    cols: {
      event: 'Evento',
      age: 'Idade',
      tries: 'Tentativas',
      lastError: 'Último erro',
      actions: 'Ações',
    },
    showing: 'Mostrando {from}–{to} de {total}',
    age: {
      seconds: 'há {n} s',
      minutes: 'há {n} min',
      hours: 'há {n} h',
      days: 'há {n} d',
    },
    capped: 'Limite atingido',
    retry: 'Tentar de novo',
    retryHint: 'Zerar as tentativas deste evento e tentar de novo.',
    discard: 'Descartar',
    discardHint: 'Remover este evento da fila sem enviá-lo.',
    discardConfirmTitle: 'Descartar este evento?',
    discardConfirmBody:
      'A nuvem não receberá esta alteração. Os dados deste dispositivo ficam como estão. Se o Kalvetra também precisar da alteração, faça-a lá, na sua conta Kalvetra.',
    discardConfirmAction: 'Descartar evento',
    types: {
      receive: 'Recebimento de café verde',
      beanUpsert: 'Item do catálogo de grãos',
      scheduleCreate: 'Agendar torra',
      scheduleWeighedOut: 'Marcar como pesado',
      coffeeProfileUpsert: 'Salvar perfil',
      cuppingUpsert: 'Salvar degustação',
    },
  },
  reconcile: {
    title: 'Boas-vindas ao Kalvetra',
    intro: 'O Brovika tem dados locais neste dispositivo. O que você quer fazer com eles?',
    sync: {
      title: 'Sincronizar os dados existentes',
      body: 'Enviar as alterações locais para o Kalvetra e baixar o catálogo da nuvem. Recomendado se você vinha usando o Brovika off-line.',
    },
    overwrite: {
      title: 'Substituir tudo pelo Kalvetra',
      body: 'Substitua o café verde e a programação de torras deste dispositivo por uma cópia nova do Kalvetra; torras, perfis de café e cuppings ficam. Use quando o Kalvetra for a fonte da verdade e os dados locais estiverem desatualizados.',
      warning:
        'Isso não pode ser desfeito. O café verde deste dispositivo (grãos, fornecedores, locais, lotes e recebimentos) e a programação de torras serão excluídos, com seus eventos na fila. Torras, perfis de café e cuppings são mantidos, e seus eventos na fila continuam sendo enviados.',
      confirmBody:
        'Vamos excluir os dados de café verde e a programação de torras salvos neste dispositivo e substituí-los pela versão do Kalvetra.',
      confirm: 'Substituir os dados locais',
    },
    running: 'Trabalhando nisso…',
    complete: {
      generic: 'Pronto.',
      allPushed: 'Todos os {pushed} eventos locais foram enviados ao Kalvetra.',
      somePushed:
        '{pushed} eventos enviados, {failed} falharam. Os eventos com falha continuam na fila e serão tentados de novo automaticamente.',
      overwriteDone: 'Dados locais apagados. O Brovika agora está sincronizado com o Kalvetra.',
    },
    continue: 'Continuar',
  },
  finder: {
    title: 'Encontre sua cadeia de conexão',
    intro:
      'O Brovika se conecta à sua conta Kalvetra com uma cadeia de conexão. Leva um minuto para obtê-la:',
    step1Title: 'Entre no Kalvetra',
    step1Body: 'Abra sua conta Kalvetra no navegador, no endereço que sua torrefação usa.',
    step2Title: 'Abra Operações e depois Configuração',
    step2Body:
      'No menu principal escolha Operações, depois Configuração, e encontre o cartão do Brovika.',
    step3Title: 'Gere uma cadeia de conexão',
    step3Body: 'Escolha Gerar e dê a este torrador um nome que você reconheça depois.',
    step4Title: 'Copie e cole aqui',
    step4Body: 'Copie a cadeia inteira, de kalvetra:// até o fim, e cole no campo desta tela.',
    gotIt: 'Entendi',
  },
  authCarousel: {
    label: 'O que o Kalvetra acrescenta',
    slide: 'Slide {n}',
  },
  syncErrors: {
    title: 'Falha na sincronização com a nuvem',
    network:
      'Não foi possível acessar o Kalvetra. Verifique a conexão com a internet; o Brovika tentará de novo na próxima sincronização.',
    token:
      'O Kalvetra não aceita mais esta conexão. Conecte-se de novo com uma nova string de conexão.',
    server:
      'O Kalvetra respondeu com um erro (HTTP {status}). O Brovika tentará de novo na próxima sincronização.',
    unreadable: 'O Kalvetra enviou uma resposta que o Brovika não consegue ler.',
    reported:
      'O Kalvetra informou que a solicitação falhou. O Brovika tentará de novo na próxima sincronização.',
    redirect:
      'O Kalvetra redirecionou a solicitação para outro endereço. O Brovika não segue redirecionamentos; verifique o host na string de conexão.',
    notConnected: 'O Brovika não está conectado ao Kalvetra.',
    storeRefused: 'Os dados do Kalvetra não puderam ser salvos neste computador.',
  },
  tenantRecords: {
    skipped:
      '{n} registro do Kalvetra não pôde ser lido e não é exibido. | {n} registros do Kalvetra não puderam ser lidos e não são exibidos.',
  },
} satisfies typeof enGB
