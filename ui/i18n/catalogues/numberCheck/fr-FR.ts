// The number fields' refusals and the weigh-out check: French (France).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Ce n’est pas un nombre : écrivez-le comme {example}',
    whole: 'Saisissez un nombre entier',
    above: 'Doit être supérieur à {min}',
    atLeast: 'Doit valoir au moins {min}',
    atMost: 'Doit valoir au plus {max}',
    minOverMax: 'Le minimum ({min}) dépasse le maximum ({max})',
    year: 'Saisissez l’année sur quatre chiffres, par exemple 2025',
    roastedAboveZero: 'Le poids torréfié doit être supérieur à 0',
    greenAboveZero: 'Une perte à la torréfaction exige un poids de vert supérieur à 0',
    roastedOverGreen: 'Le poids torréfié ne peut pas dépasser le poids de vert entré ({green})',
    overStock: '{entered} kg, c’est plus que ce que contient le lot ({stock} kg)',
    farOffTarget: '{entered} kg s’écarte de plus de {share} % de la cible de {target} kg',
    confirmTitle: 'Vérifier le poids',
    confirmAnyway: 'Marquer quand même la fournée comme pesée à {entered} kg ?',
    correct: 'Corriger',
    confirm: 'Confirmer',
  },
} satisfies typeof enGB
