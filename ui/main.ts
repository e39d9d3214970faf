import { createApp } from 'vue'
import App from './shell/App.vue'
import vuetify from './plugins/vuetify'

createApp(App).use(vuetify).mount('#app')
