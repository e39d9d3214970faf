// The cloud sync texts: Italian.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} in attesa',
    pending: '{n} elemento/i in attesa di sincronizzazione.',
    failedRetrying: '{n} non riusciti in precedenza; verranno ritentati.',
    lastError: 'Ultimo errore',
    clickForDetails: 'Fai clic per i dettagli.',
  },
  syncDetails: {
    title: 'Sincronizzazione in attesa',
    retryAll: 'Riprova tutto',
    empty: 'La coda è vuota. È tutto sincronizzato.',
    cols: {
      event: 'Evento',
      age: 'Età',
      tries: 'Tentativi',
      lastError: 'Ultimo errore',
      actions: 'Azioni',
    },
    showing: '{from}–{to} di {total}',
    age: {
      seconds: '{n} s fa',
      minutes: '{n} min fa',
      hours: '{n} h fa',
      days: '{n} g fa',
    },
    capped: 'Limite raggiunto',
    retry: 'Riprova',
    retryHint: 'Azzera i tentativi di questo evento e riprova.',
    discard: 'Scarta',
    discardHint: 'Togli questo evento dalla coda senza inviarlo.',
    discardConfirmTitle: 'Scartare questo evento?',
    discardConfirmBody:
      'Il cloud non riceverà questa modifica. I dati su questo dispositivo restano come sono. Se la modifica serve anche in Kalvetra, falla lì, nel tuo account Kalvetra.',
    discardConfirmAction: 'Scarta evento',
    types: {
      receive: 'Ricevimento di caffè verde',
      beanUpsert: 'Voce del catalogo chicchi',
      scheduleCreate: 'Pianifica tostatura',
      scheduleWeighedOut: 'Segna come pesato',
      coffeeProfileUpsert: 'Salva profilo',
      cuppingUpsert: 'Salva cupping',
    },
  },
  reconcile: {
    title: 'Benvenuto in Kalvetra',
    intro: 'Brovika ha alcuni dati locali su questo dispositivo. Come vuoi gestirli?',
    sync: {
      title: 'Sincronizza i dati esistenti',
      body: 'Invia le modifiche locali a Kalvetra e scarica il catalogo dal cloud. Consigliato se hai usato Brovika offline.',
    },
    overwrite: {
      title: 'Sovrascrivi da Kalvetra',
      body: 'Sostituisci il caffè verde e la pianificazione delle tostature su questo dispositivo con una copia aggiornata da Kalvetra; tostature, profili caffè e cupping restano. Usalo quando Kalvetra è la fonte attendibile e i dati locali sono superati.',
      warning:
        'Questa operazione è irreversibile. Il caffè verde su questo dispositivo (chicchi, fornitori, ubicazioni, lotti e ricevimenti) e la pianificazione delle tostature verranno eliminati, insieme ai loro eventi in coda. Tostature, profili caffè e cupping restano, e i loro eventi in coda vengono comunque inviati.',
      confirmBody:
        'Elimineremo i dati del caffè verde e la pianificazione delle tostature salvati su questo dispositivo e li sostituiremo con la versione di Kalvetra.',
      confirm: 'Sovrascrivi i dati locali',
    },
    running: 'Elaborazione in corso…',
    complete: {
      generic: 'Fatto.',
      allPushed: 'Tutti i {pushed} eventi locali sono stati inviati a Kalvetra.',
      somePushed:
        '{pushed} eventi inviati, {failed} non riusciti. Gli eventi non riusciti restano in coda e verranno ritentati automaticamente.',
      overwriteDone: 'Dati locali cancellati. Brovika ora è sincronizzato con Kalvetra.',
    },
    continue: 'Continua',
  },
  finder: {
    title: 'Trova la tua stringa di connessione',
    intro:
      'Brovika si collega al tuo account Kalvetra con una stringa di connessione. Ottenerla richiede un minuto:',
    step1Title: 'Accedi a Kalvetra',
    step1Body:
      'Apri il tuo account Kalvetra nel browser, all’indirizzo usato dalla tua torrefazione.',
    step2Title: 'Apri Operazioni, poi Configurazione',
    step2Body:
      'Nel menu principale scegli Operazioni, poi Configurazione, e trova la scheda Brovika.',
    step3Title: 'Genera una stringa di connessione',
    step3Body: 'Scegli Genera e dai a questo tostatore un nome che riconoscerai in seguito.',
    step4Title: 'Copiala e incollala qui',
    step4Body:
      'Copia la stringa intera, da kalvetra:// fino alla fine, e incollala nel campo di questa schermata.',
    gotIt: 'Ho capito',
  },
  authCarousel: {
    label: 'Cosa aggiunge Kalvetra',
    slide: 'Diapositiva {n}',
  },
  syncErrors: {
    title: 'Sincronizzazione cloud non riuscita',
    network:
      'Impossibile raggiungere Kalvetra. Controlla la connessione internet; Brovika riproverà alla prossima sincronizzazione.',
    token:
      'Kalvetra non accetta più questa connessione. Connettiti di nuovo con una nuova stringa di connessione.',
    server:
      'Kalvetra ha risposto con un errore (HTTP {status}). Brovika riproverà alla prossima sincronizzazione.',
    unreadable: 'Kalvetra ha inviato una risposta che Brovika non riesce a leggere.',
    reported:
      'Kalvetra ha segnalato che la richiesta non è riuscita. Brovika riproverà alla prossima sincronizzazione.',
    redirect:
      "Kalvetra ha reindirizzato la richiesta a un altro indirizzo. Brovika non segue i reindirizzamenti; controlla l'host nella stringa di connessione.",
    notConnected: 'Brovika non è connesso a Kalvetra.',
    storeRefused: 'Non è stato possibile salvare i dati di Kalvetra su questo computer.',
  },
  tenantRecords: {
    skipped:
      '{n} record di Kalvetra non è leggibile e non viene mostrato. | {n} record di Kalvetra non sono leggibili e non vengono mostrati.',
  },
} satisfies typeof enGB
