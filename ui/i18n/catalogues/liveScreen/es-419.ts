// The live roast screen's texts: the charge banner and the DROP dialog (Spanish (Latin America)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Inicio automático',
    detail:
      'Detectamos la carga a las {time} (salto de {delta}°{unit} desde {baseline}°{unit}). Ajústala si es necesario.',
    adjust: 'Ajustar',
    gotIt: 'Entendido',
  },
  dropDialog: {
    title: 'Pesar el tueste',
    text: 'Ingresa el peso tostado para cerrar el lote y pasarlo al inventario de tostado.',
    greenIn: 'Verde entrada',
    roastedOut: 'Tostado salida',
    loss: '{pct}% de merma de tueste',
    agtronWhole: 'Agtron grano entero',
    agtronGround: 'Agtron molido',
    notes: 'Notas',
    skip: 'Omitir por ahora',
    save: 'Guardar y terminar',
    saveFailed: 'El tueste no se guardó: {reason}. Se conserva; inténtalo de nuevo.',
  },
} satisfies typeof enGB
