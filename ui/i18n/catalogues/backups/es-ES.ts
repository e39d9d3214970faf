// The backup texts of Preferences' data section: Spanish (Spain).
import type enGB from './en-GB'

export default {
  subtitle:
    'Instantáneas locales de la base de datos de Brovika. La nube de Kalvetra es la fuente de referencia; estas copias protegen el trabajo aún no sincronizado y permiten recuperarse rápido sin conexión.',
  scheduleLabel: 'Copias automáticas',
  scheduleHint:
    'Tomar una instantánea en el primer inicio de cada día o semana. Las instantáneas automáticas antiguas se eliminan por rotación.',
  scheduleOff: 'Desactivadas',
  scheduleDaily: 'Diarias',
  scheduleWeekly: 'Semanales',
  backupNow: 'Hacer copia ahora',
  backupNowHint: 'Crear una instantánea de inmediato.',
  revealFolder: 'Mostrar carpeta',
  revealFailed: 'No se ha podido mostrar la carpeta {folder}: {reason}',
  listTitle: 'Copias de seguridad',
  emptyTitle: 'Aún no hay copias',
  emptyHint: 'Las instantáneas aparecerán aquí en cuanto se tome la primera.',
  cols: {
    when: 'Cuándo',
    type: 'Tipo',
    by: 'Por',
    size: 'Tamaño',
    osUser: 'Usuario del equipo',
    backup: 'Archivo de copia',
  },
  reasonManual: 'Manual',
  reasonDaily: 'Diaria',
  reasonWeekly: 'Semanal',
  reasonPreReset: 'Antes de restablecer',
  reasonPreRestore: 'Antes de restaurar',
  restore: 'Restaurar',
  resetLogTitle: 'Historial de restablecimientos',
  dangerTitle: 'Zona de peligro',
  resetLabel: 'Restablecimiento de fábrica',
  resetHint:
    'Borra todos los datos locales y crea una base de datos vacía. Antes de borrar se hace una copia automáticamente.',
  resetButton: 'Restablecer la base de datos',
  restoreTitle: '¿Restaurar esta copia?',
  restoreSuccess:
    'Copia restaurada: la base de datos está como el {when}. Antes se ha hecho una copia del estado previo a la restauración.',
  restoreBody:
    'La base de datos actual se sustituye por la instantánea elegida. Antes se hace una copia de seguridad del estado actual, así que puede deshacerlo.',
  resetTitle: '¿Restablecer la base de datos?',
  resetWarn:
    'Esto borra todos los tuestes, planificaciones, perfiles, cataciones y registros de inventario locales.',
  resetExplain:
    'Antes de borrar nada se hace automáticamente una copia completa, y el borrado queda registrado con su nombre y la hora.',
  resetUnsynced: '{count} cambio(s) aún no sincronizado(s) con la nube se perderán.',
  resetForce: 'Borrar de todos modos, incluidos los cambios sin sincronizar',
  resetType: 'Escriba {word} para confirmar',
  resetSuccess: 'Hecho. {count} tabla(s) vaciada(s) y recreada(s) vacía(s).',
  resetSecretsFailed:
    'Se han borrado los datos locales, pero no se han podido quitar sus secretos guardados (token de la nube, contraseñas de dispositivos): {cause}',
  resetLogFailed:
    'Se han borrado los datos locales, pero el borrado no se ha podido anotar en el registro de restablecimientos: {cause}',
  resetReloadFailed:
    'Se han borrado los datos locales, pero las pantallas no han podido cargar los datos vacíos: {cause}. Reinicia el programa antes de seguir.',
} satisfies typeof enGB
